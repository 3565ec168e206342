#pragma once

#include "engine/recovery/RecoverySet.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class OperationHost;

// Which slices of a set's files are whole, each checked at its fixed place in its file.
struct RecoveryCheck {
    struct FileState {
        bool present = false;         // the file exists
        bool intact = false;          // its length and hash match
        bool sizeOnly = false;        // judged by its size alone: its slices must still prove their CRC32
        bool wanted = true;           // the caller wants it whole; another file's slices are solved, never written
        std::vector<bool> goodSlices; // by slice of the file
        bool lost() const { return wanted && !intact; }
    };
    std::vector<FileState> files;   // in the set's order
    std::int64_t missingSlices = 0; // of every file, wanted or not: the unknowns of a rebuild
    std::int64_t recoverySlices = 0;
    bool stopped = false; // the host asked to stop; the check is unfinished

    // No wanted file is lost; an empty one with bytes appended counts, though it has no slice.
    bool whole() const;
    bool repairable() const { return missingSlices <= recoverySlices; }
    // How many more recovery slices a repair needs.
    std::int64_t moreNeeded() const { return repairable() ? 0 : missingSlices - recoverySlices; }
};

// A file whose bytes a strong hash proves later anyway (a join checks them against its checksum
// file as it copies them): its slices are told by their CRC32 and its length alone, which costs
// a fraction of their MD5.
using ProvenLater = std::function<bool(const RecoverySet::File& file)>;

// Reads every file of the set once, two files at a time, no further than its described length
// (and one byte more, to see that it is longer). A file that is not there, or is no regular file
// (a link, FIFO, device or folder under its name), counts as lost; any other failure to open or read one ends the check
// with the errno and `failedPath`. A file whose length differs though every slice checks out has its last slice counted
// lost, so that a repair writes it again. With `host`, the bytes read count on its byte counter and a stop it asks for
// ends the check (`stopped`).
int checkRecoverySet(const std::string& folder, const RecoverySet& set, RecoveryCheck& check, std::string& failedPath,
                     const ProvenLater& provenLater = {}, OperationHost* host = nullptr);

// A first guess from the files' sizes alone, without reading them: a file that is not there or
// has another length is lost whole, every other is taken as whole (sizeOnly) until a rebuild that
// reads it anyway has proven its slices by their CRC32s. 0, or the errno of a file that could not
// be looked at (`failedPath`).
int guessRecoverySetBySizes(const std::string& folder, const RecoverySet& set, RecoveryCheck& check,
                            std::string& failedPath);
