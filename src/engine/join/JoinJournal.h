#pragma once

#include "engine/io/FileHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// What a join with the delete option leaves beside its output before it deletes the first part:
// the whole part list, and which parts are gone because their bytes are safely in the output. The
// next join into the same output reads it to resume; a complete join removes it.
struct JoinJournal {
    struct Part {
        std::string path; // normalised
        std::int64_t size = 0;
        dev_t device = 0;
        ino_t inode = 0;
        bool deleted = false;
        // Where a deleted part's bytes are in the output.
        std::int64_t outputStart = 0;
        std::int64_t outputEnd = 0;
    };
    dev_t outputDevice = 0;
    ino_t outputInode = 0;
    std::vector<Part> parts;
    // Once the output holds every part, synced: its length. The parts recorded as deleted may
    // still be there when their deletion failed or was cut short.
    std::optional<std::int64_t> completeLength;
};

// The journal a join writes before its first deletion: the output's identity, and every part as
// it was looked at (`identities`, in the order of `paths`), none deleted yet.
JoinJournal newJoinJournal(const struct stat& output, const std::vector<std::string>& paths,
                           const std::vector<struct stat>& identities);

// The journal's name for an output: hidden, beside it ("dir/.movie.avi.parcelon-join").
std::string joinJournalPath(const std::string& outputPath);

enum class JournalReading {
    Absent,
    Read,
    Unreadable, // there, but not a journal this program wrote
    Failed,     // looking at it or reading it failed (systemError)
};

// Reads the journal at `journalPath`. A record cut short by a crash counts as not written.
[[nodiscard]] JournalReading readJoinJournal(const std::string& journalPath, JoinJournal& journal, int& systemError);

// Whether the journal of a join into `outputPath` is there: 0 with `found` set, or the errno of a
// look that failed (never read as "not there").
[[nodiscard]] int lookForJoinJournal(const std::string& outputPath, bool& found);

// Writes a journal and records deletions in it, each durable before the caller goes on.
class JoinJournalWriter {
public:
    bool isOpen() const { return m_file.isOpen(); }
    const std::string& path() const { return m_path; }

    // A new journal: written under a temporary name, synced, renamed, and the folder synced, so
    // that the journal is either whole or absent. 0 or the errno.
    [[nodiscard]] int create(const std::string& journalPath, const JoinJournal& journal);
    // An existing journal, to record more deletions. 0 or the errno.
    [[nodiscard]] int reopen(const std::string& journalPath);
    struct Deletion {
        std::size_t index; // into the journal's list
        std::int64_t outputStart;
        std::int64_t outputEnd;
    };
    // Records the parts as deleted, and with `completeLength` that the output holds every part in
    // that many bytes, synced. 0 or the errno.
    [[nodiscard]] int recordDeleted(const std::vector<Deletion>& deletions, std::optional<std::int64_t> completeLength);
    // The join is complete: the journal goes. 0 or the errno.
    [[nodiscard]] int remove();

private:
    FileHandle m_file;
    std::string m_path;
};
