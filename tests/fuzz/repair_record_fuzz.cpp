// The record a repair keeps beside the parts while its temporary files exist; the next repair of
// the set reads it and removes what it proves.
#include "FuzzFolder.h"

#include "engine/recovery/RecoverySet.h"
#include "engine/recovery/RepairRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const std::string SetName = "movie.avi";
// Files of the user's beside the record; only the one named like a temporary of process 1 may go,
// and only when the record notes its very identity.
const std::string Temporary = "movie.avi.001.tmp1-0";
const std::string Bystanders[] = {"movie.avi.001", Temporary, "notes.txt"};

bool sameRecord(const RepairRecord& a, const RepairRecord& b) {
    if (a.processId != b.processId || a.entries.size() != b.entries.size() || a.temporaries != b.temporaries)
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].name != b.entries[i].name || a.entries[i].length != b.entries[i].length)
            return false;
    }
    return true;
}

void checkRead(const RepairRecord& record) {
    fuzzCheck(record.processId > 0, "a record's process id is positive");
    const std::optional<RepairRecord> again = repairRecordFrom(repairRecordText(record));
    fuzzCheck(again && sameRecord(record, *again), "a record's text reads back as the record");
}

// Whatever the record says, no file goes that is not named as a temporary of its process.
void checkCleanup(const std::uint8_t* data, std::size_t size) {
    for (const std::string& name : Bystanders) {
        const std::uint8_t mine[] = {'m', 'i', 'n', 'e'};
        writeFuzzFile(fuzzFolder() + "/" + name, mine, sizeof mine);
    }
    writeFuzzFile(repairRecordPath(fuzzFolder(), SetName), data, size);
    const EarlierRepairCleanup cleanup = removeEarlierRepair(fuzzFolder(), SetName, isPartOfSet);
    fuzzCheck(cleanup.systemError == 0 || cleanup.systemError == EBUSY, "only a running repair holds the cleanup");
    for (const std::string& name : cleanup.removed)
        fuzzCheck(name == Temporary, "only a temporary's name is removed");
    for (const std::string& name : Bystanders)
        fuzzCheck(name == Temporary || std::filesystem::exists(fuzzFolder() + "/" + name), "the user's files stay");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeFuzzFolder("repair-record-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<RepairRecord> record = repairRecordFrom(text))
        checkRead(*record);
    checkCleanup(data, size);
    return 0;
}
