#pragma once

#include "engine/naming/JoinRecognition.h"

#include <string>
#include <vector>

// The parts a join takes from a folder when one file stands for its whole run.
struct RunCandidates {
    std::vector<JoinCandidate> parts; // in part-number order, with the sizes the listing found
    int systemError = 0;              // the listing failed: the errno
    std::string failedPath;           // the folder or the entry it failed on
};

// Every part of the original at `setPath` that its folder holds (partsInFolder, sizes included
// when asked for).
[[nodiscard]] RunCandidates runInFolder(const std::string& setPath, bool withSizes = true);

// The run `part` belongs to, as its folder holds it; when the folder holds none of it, `part`
// alone, so that the join says it cannot be read rather than doing nothing.
[[nodiscard]] RunCandidates runStandingFor(const std::string& part, bool withSizes = true);

// Whether the one file `path` stands for a run of parts beside it: it is part 1 by name and part 2
// is there, or the set's recovery files are, which may rebuild part 2. Two looks at two names,
// cheap enough for every command-state update; the join lists the folder itself.
bool standsForItsRun(const std::string& path);

// Whether the recovery index of the run of `part` (NAME.par2) lies beside it: the run's lost parts
// may be rebuilt, so its gaps are for the join to decide.
bool recoveryFilesBeside(const std::string& part);
