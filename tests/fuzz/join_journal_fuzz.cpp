// The journal a deleting join leaves beside its output; the next join into that output reads it.
#include "FuzzFolder.h"

#include "engine/join/JoinJournal.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkRead(const JoinJournal& journal) {
    fuzzCheck(!journal.parts.empty(), "a journal that reads lists parts");
    for (const JoinJournal::Part& part : journal.parts) {
        fuzzCheck(!part.path.empty(), "a part has a path");
        // The output range is checked only for deleted parts; for the others it is not looked at
        // here or in sameParts.
        fuzzCheck(!part.deleted || (part.outputStart >= 0 && part.outputStart <= part.outputEnd),
                  "a deleted part's bytes lie in the output");
    }
    fuzzCheck(!journal.completeLength || *journal.completeLength >= 0, "a complete length is not negative");
}

bool sameParts(const JoinJournal& a, const JoinJournal& b) {
    // A part's output range counts only when it is deleted. Only deletions carry a range to the
    // writer in checkWrittenBack.
    if (a.outputDevice != b.outputDevice || a.outputInode != b.outputInode || a.completeLength != b.completeLength ||
        a.parts.size() != b.parts.size())
        return false;
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        const JoinJournal::Part& x = a.parts[i];
        const JoinJournal::Part& y = b.parts[i];
        if (x.path != y.path || x.size != y.size || x.device != y.device || x.inode != y.inode ||
            x.deleted != y.deleted || (x.deleted && (x.outputStart != y.outputStart || x.outputEnd != y.outputEnd)))
            return false;
    }
    return true;
}

// What the writer makes of a journal reads back as that journal.
void checkWrittenBack(const JoinJournal& journal) {
    const std::string path = fuzzFolder() + "/.written.parcelon-join";
    // The journal is written in two steps. create gets the journal with nothing deleted and no
    // complete length. recordDeleted then adds each deleted part's index and range, together with
    // the complete length. Read back, the result must match the journal first read.
    JoinJournal undeleted = journal;
    std::vector<JoinJournalWriter::Deletion> deletions;
    for (std::size_t i = 0; i < undeleted.parts.size(); ++i) {
        JoinJournal::Part& part = undeleted.parts[i];
        if (part.deleted)
            deletions.push_back({i, part.outputStart, part.outputEnd});
        part.deleted = false;
    }
    undeleted.completeLength.reset();
    JoinJournalWriter writer;
    fuzzCheck(writer.create(path, undeleted) == 0, "a journal can be created");
    fuzzCheck(writer.recordDeleted(deletions, journal.completeLength) == 0, "deletions can be recorded");
    JoinJournal again;
    int error = 0;
    fuzzCheck(readJoinJournal(path, again, error) == JournalReading::Read && sameParts(journal, again),
              "a written journal reads back as it was");
    // Removing the journal leaves the folder holding only the next run's own input.
    fuzzCheck(writer.remove() == 0, "a written journal can be removed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeFuzzFolder("journal-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same name is written over on every run, so the folder never fills up.
    const std::string path = fuzzFolder() + "/.read.parcelon-join";
    writeFuzzFile(path, data, size);
    JoinJournal journal;
    int error = 0;
    const JournalReading reading = readJoinJournal(path, journal, error);
    // The file has just been written, so Absent or Failed would mean the reader lost a file that
    // is there. Any other reading, such as not accepting the bytes, is allowed.
    fuzzCheck(reading != JournalReading::Absent && reading != JournalReading::Failed, "a journal there is read");
    if (reading == JournalReading::Read) {
        checkRead(journal);
        checkWrittenBack(journal);
    }
    return 0;
}
