#pragma once

#include "engine/recovery/RecoveryCheck.h"
#include "engine/recovery/RecoverySet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class OperationHost;

struct RecoveryRepair {
    enum class Status {
        Whole,           // nothing to rebuild
        Repaired,        // every lost slice rebuilt; the files are whole
        NotEnough,       // more recovery slices are needed (moreNeeded); nothing was written
        Unsolvable,      // the recovery slices at hand cannot rebuild these slices; nothing was written
        DamagedRecovery, // the recovery file `path` is damaged; nothing was written
        Mismatch,        // the rebuilt `path` does not match its description, or `accept` refused it; not kept
        Failed,          // `path` failed with `systemError`
        Stopped,         // the host asked to stop; nothing was replaced, the unfinished files are removed
        GuessWrong,      // a slice taken as whole by its file's size failed its CRC32; nothing was replaced
        TooLarge, // more lost slices than one repair rebuilds (RecoveryCode::MostLostSlices); nothing was written
    };
    struct Rebuilt {
        std::string name;          // the file rebuilt in place
        std::string damagedKeptAs; // where the damaged file now is; empty when it was missing
    };
    // A part whose final move failed and could not be undone: where its bytes are (names).
    struct Stranded {
        std::string name;
        std::string rebuiltAt; // the checked rebuild, kept
        std::string damagedAt; // the damaged file as it was
    };

    Status status = Status::Whole;
    std::string path;
    int systemError = 0;
    bool writing = false; // Failed: writing, syncing or moving a rebuilt file (else reading)
    bool refused = false; // Mismatch: the rebuilt file matches its description, but `accept` refused it
    std::int64_t moreNeeded = 0;
    std::vector<Rebuilt> rebuilt;
    std::vector<Stranded> stranded;                // with Failed
    std::vector<std::string> damagedRecoveryFiles; // whose slices failed their checksums and were passed over
};

// Rebuilds the lost slices of `check` from the set's other slices and its recovery slices, file
// by file under a name of its own; a rebuilt file takes its place only once its length and MD5
// match. A damaged file is kept under a new name that says so (NAME.damaged), never removed;
// nothing is replaced. Only wanted files are written (RecoveryCheck::FileState::wanted). The
// recovery slices used are proven by their packets' MD5s as they are read; a damaged one is
// passed over and the rebuild done again with others while enough are left. Memory stays within
// about 32 MiB of buffers and the solve's 8 MiB square of factors.
// `accept`, when given, has the last word on each rebuilt file (at `tempPath`, to become `name`)
// before anything is replaced: 0 with its verdict, or the errno of a failure to look at it. A file
// it proves is taken without its MD5 being read; one it refuses is not kept. It is called from two
// threads at once, each about a file of its own.
// `host`, when given, sees the bytes read on its byte counter and the file being rebuilt, and is
// asked between chunks whether to stop.
// The rebuilt files and the folder are synced before a damaged file is moved aside and a rebuilt
// one takes its name; a move that fails puts the damaged file back, or the result names where
// each of its bytes are (`stranded`).
// `noteTemporary`, when given, hears of each temporary file (its path and open descriptor) right
// after it is made and before anything is written into it: 0, or the errno that ends the repair
// with `failedPath`.
enum class RebuiltVerdict { NoWord, Proven, Refused };
using RebuiltFileCheck =
    std::function<int(const std::string& tempPath, const std::string& name, RebuiltVerdict& verdict)>;
using TemporaryNote = std::function<int(const std::string& tempPath, int fd, std::string& failedPath)>;
RecoveryRepair repairRecoverySet(const std::string& folder, const RecoverySet& set, const RecoveryCheck& check,
                                 const RebuiltFileCheck& accept = {}, OperationHost* host = nullptr,
                                 const TemporaryNote& noteTemporary = {});

// The name a damaged file is kept under, beside the files of the set.
std::string damagedFileName(const std::string& name, int attempt);
