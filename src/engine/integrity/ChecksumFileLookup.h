#pragma once

#include <optional>
#include <string>

struct ChecksumFileLook {
    std::optional<std::string> path; // the checksum file, when one is there; the one looked at on an error
    int systemError = 0;             // looking for it failed: the errno (never read as "not there")
};

// The first checksum file beside `firstPart` (joinChecksumPathsFor) that is there: our own wins
// over other tools'. A folder under such a name is passed over. A look that fails, or a FIFO or a
// device under such a name, ends the search with that file and the reason (notRegularFileError).
[[nodiscard]] ChecksumFileLook checksumFileBeside(const std::string& firstPart);

struct ChecksumRunLook {
    bool namesRun = false; // it names every part of the run from 1 to its last
    int systemError = 0;   // reading it failed: the errno (never read as "names none")
};

// Whether the checksum file at `checksumPath` names the parts of the run of `firstPart` from 1 to
// its last, and so tells the run's members; one that names only the original, or leaves a gap,
// does not: a checksum file never excuses a missing part.
[[nodiscard]] ChecksumRunLook checksumFileNamesRun(const std::string& checksumPath, const std::string& firstPart);
