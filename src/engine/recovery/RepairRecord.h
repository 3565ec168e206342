#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The record a repair keeps beside the parts while its temporary files exist
// (FOLDER/.NAME.parcelon-repair): its process, the parts it rebuilds with their lengths and, noted
// as each is made, the system's identity of each temporary file. A repair killed on its way
// leaves it, and the next repair of the set removes the temporaries it proves: files of exactly
// the names that process gave them, of no other size than it made them, and the very files it
// noted (device, inode and, where the file system keeps them, the time of birth and the inode's
// generation). A file with such a
// name that the record does not prove is kept and named.
struct RepairRecord {
    struct Entry {
        std::string name; // a part of the set
        std::int64_t length = 0;
    };
    struct Temporary {
        std::string name; // in the record's folder
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t birthSeconds = 0; // 0 and 0: the file system keeps no time of birth
        std::uint32_t birthNanoseconds = 0;
        // The inode's generation, new each time the file system hands the inode out (0: not kept):
        // an inode freed and reused within the clock's tick is told apart by it.
        std::uint32_t generation = 0;
        bool operator==(const Temporary&) const = default;
    };
    long processId = 0;
    std::vector<Entry> entries;
    std::vector<Temporary> temporaries;
};

std::string repairRecordPath(const std::string& folder, const std::string& setName);

// The record's text as it is written, and back: nothing for a text that is no record of ours.
std::string repairRecordText(const RepairRecord& record);
std::optional<RepairRecord> repairRecordFrom(const std::string& text);

// Writes the record and makes it durable before any temporary file exists: 0 or the errno, with
// `failedPath` the record or its folder.
[[nodiscard]] int writeRepairRecord(const std::string& path, const RepairRecord& record, std::string& failedPath);

// Adds the temporary file open as `fd` at `tempPath` (beside the record) to the record at
// `recordPath` and makes it durable: 0 or the errno, with `failedPath` the file that failed.
[[nodiscard]] int noteRepairTemporary(const std::string& recordPath, const std::string& tempPath, int fd,
                                      std::string& failedPath);

struct EarlierRepairCleanup {
    std::vector<std::string> removed; // temporaries of a killed repair, names
    std::vector<std::string> kept;    // files of a temporary's name the record does not prove ours, names
    std::string failedPath;
    int systemError = 0; // EBUSY: the repair that wrote the record is still running
};

// Removes what a killed repair of the set left and its record. A record that is no record of ours
// is left alone and its temporaries with it. `isPart` says whether a name is one of the set's parts.
[[nodiscard]] EarlierRepairCleanup removeEarlierRepair(const std::string& folder, const std::string& setName,
                                                       bool (*isPart)(const std::string& name,
                                                                      const std::string& setName));
