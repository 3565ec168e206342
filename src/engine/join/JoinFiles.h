#pragma once

#include "engine/join/JoinResult.h"
#include "engine/operation/OperationHost.h"

#include <optional>
#include <string>
#include <vector>

// The output path of a join in `folder` ("/" appended when missing) under `name`. A path that an
// interrupted join left its journal beside is taken without a question: that join resumes there
// (or is refused), and the file is never overwritten. While a file of the path exists otherwise,
// host.existingOutput decides: Rename asks host.newOutputName and checks the new
// name again, Overwrite takes the path, Cancel gives std::nullopt. A cancelled or empty new name
// also gives std::nullopt. Nothing is written here.
std::optional<std::string> chooseJoinOutputPath(const std::string& folder, const std::string& name,
                                                OperationHost& host);

struct JoinRequest {
    std::vector<std::string> partPaths; // in join order
    std::string outputPath;
    // Delete each part once its bytes are in the output and the output has been synced to disk
    // (synced every 64 MiB, and at the end or at a stop). Before the first deletion a journal is
    // written beside the output, so that the same join repeated after an interruption resumes.
    // A missing part then ends the join on the error path instead of being skipped, and parts
    // whose numbers leave a gap are all kept (PartLeft::Why::OutputNotWhole): the output is not
    // the whole original.
    bool deleteParts = false;
    // Under the delete option: the bytes copied between two syncs that let the parts go. Fewer
    // syncs are faster; more free the parts' disk space sooner.
    std::int64_t syncEvery = std::int64_t{64} << 20;
    // The checksum file to check the join against. It names the set's members, never their order.
    // Unless exactList, its parts in part-number order are joined instead of partPaths (whose
    // other files are left out), or, when it names no part, partPaths; every one must be there
    // before anything is written. Each part is checked as it passes, the output at the end; with
    // the delete option a part goes only once it has matched.
    std::optional<std::string> checksumPath = std::nullopt;
    // partPaths are exactly the files to join, in this order: the checksum file checks each part
    // it names, and the output only when the list is its whole set in part-number order.
    bool exactList = false;
    // partPaths may miss parts that only the recovery files beside them can rebuild: a part still
    // missing after they had their turn refuses the join (RecoveryFailed, listed as
    // verification.checksumMissing) before anything is written.
    bool gapsForRecovery = false;
    // The joined bytes go to this open descriptor (standard output) instead of the file at
    // outputPath, which then only names it in messages: no journal, nothing truncated, and the
    // delete option is refused, since bytes handed on cannot be taken back.
    std::optional<int> outputDescriptor = std::nullopt;
};

// Concatenates the parts into the output (created or truncated). A join that does not resume first
// rebuilds lost or damaged parts where recovery files of the set lie beside them (see
// rebuildLostParts); when they cannot, it is refused before anything is written. Unless exactList,
// a part rebuilt in a gap of the list is joined at its number. A checksum file that does not name
// a part given, or (unless exactList) leaves a part number from 1 to the last missing, refuses the
// join (ChecksumSetDisagrees). Before anything is written the
// output is compared with every part (device and inode, so links are caught; the names, also
// relative ones, for parts that do not exist): equal refuses the join. A missing part is reported
// (host.partMissing, after host.currentFile with its file name) and skipped, unless the delete
// option is on. The byte counter counts every byte plus one per part read (its end).
//
// When a journal of an interrupted join lies beside the output, the join resumes it instead: the
// output keeps the deleted parts' bytes and the rest is appended (see checkResume); when that is
// not safe the join is refused (NotResumable) and nothing is touched.
[[nodiscard]] JoinResult joinFiles(const JoinRequest& request, OperationHost& host);
