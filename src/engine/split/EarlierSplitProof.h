#pragma once

#include "engine/io/FolderFile.h"
#include "engine/io/InputGuard.h"
#include "engine/rejoin/RejoinBatchTexts.h"
#include "engine/split/SplitFolderListing.h"

#include <cstdint>
#include <string>
#include <vector>

// A file of an earlier split that is proven to be this program's, as it was when proven.
struct ProvenFile {
    std::string name;
    FileIdentity identity;
};

// What a new split finds of an earlier split of the same file in its folder.
struct EarlierSplitQuery {
    std::string folder; // ending with "/"
    std::string sourceName;
    std::int64_t newPartCount = 0;
    // The companion files (names) the new split does not write anew; only these may be removed.
    std::vector<std::string> companionsNotRewritten;
    // Every text set an earlier batch file may have been written with.
    std::vector<RejoinBatchTexts> batchTexts;
    // Earlier recovery files (names) the new split does not write anew.
    std::vector<std::string> recoveryNotRewritten;
    // The new split names its parts as a CSV split does (NAME-001.EXT): every part of the other
    // naming is beyond its set.
    bool newCsv = false;
};

struct EarlierSplitSurvey {
    std::vector<ProvenFile> proven;              // removed once the new split has completed
    std::vector<std::string> unprovenParts;      // named like parts beyond the new last part
    std::vector<std::string> unprovenCompanions; // earlier companions that were not proven
    std::vector<std::string> unprovenRecovery;   // earlier recovery files that were not proven
    std::string failedPath;                      // a file or the folder that could not be read
    int systemError = 0;
};

// Decides, before the new split writes anything, which files beyond its outputs are an earlier
// split's. Nothing is proven by its name. The earlier set's checksum file (sourceName.sha256) must
// be what a split writes: one line for each of sourceName.001 ... .m in order, then one for
// sourceName; or, for a CSV split, the comment with the header's length, then lines for
// NAME-001.EXT ... NAME-m.EXT and sourceName. A part beyond the new last part is proven when that file lists it and its
// bytes match the line. The set is proven when every part hashed matched and one of them holds bytes (an empty part
// matches any empty file); only then the old checksum file, and the batch file and script when their bytes are exactly
// what a split writes for that set. At most one part of the earlier set below the new last part is read, and only when
// a companion needs the set proven. The earlier recovery files are proven with the set when they describe exactly its
// parts, each with its length and the MD5 of its first 16 KiB as the folder holds it.
[[nodiscard]] EarlierSplitSurvey surveyEarlierSplit(const EarlierSplitQuery& query, const SplitFolderListing& listing,
                                                    const InputGuard& guard);

struct EarlierSplitRemoval {
    std::vector<std::string> removed; // names
    std::vector<std::string> changed; // proven files that changed since, left alone
    std::string failedPath;           // the first file that could not be removed; empty when none
    int systemError = 0;
};

// Removes the proven files that are still what they were when proven, never following a link;
// stops at the first failed removal. The checksum file goes last, so that what stays is proven by it.
[[nodiscard]] EarlierSplitRemoval removeProvenFiles(const std::string& folder, const std::vector<ProvenFile>& files);
