#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The record a repair keeps beside the parts while its temporary files exist
// (FOLDER/.NAME.parcelon-repair): its process and the parts it rebuilds with their lengths. A
// repair killed on its way leaves it, and the next repair of the set removes the temporaries it
// names: files of exactly the names that process gave them, of no other size than it made them.
struct RepairRecord {
    struct Entry {
        std::string name; // a part of the set
        std::int64_t length = 0;
    };
    long processId = 0;
    std::vector<Entry> entries;
};

std::string repairRecordPath(const std::string& folder, const std::string& setName);

// Writes the record and makes it durable before any temporary file exists: 0 or the errno, with
// `failedPath` the record or its folder.
[[nodiscard]] int writeRepairRecord(const std::string& path, const RepairRecord& record, std::string& failedPath);

struct EarlierRepairCleanup {
    std::vector<std::string> removed; // temporaries of a killed repair, names
    std::string failedPath;
    int systemError = 0; // EBUSY: the repair that wrote the record is still running
};

// Removes what a killed repair of the set left and its record. A record that is no record of ours
// is left alone and its temporaries with it. `isPart` says whether a name is one of the set's parts.
[[nodiscard]] EarlierRepairCleanup removeEarlierRepair(const std::string& folder, const std::string& setName,
                                                       bool (*isPart)(const std::string& name,
                                                                      const std::string& setName));
