#pragma once

#include "engine/io/FileHandle.h"
#include "engine/join/JoinJournal.h"
#include "engine/join/JoinResult.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

// The delete option of a join: parts wholly copied wait here until the output is synced, then go,
// each recorded in the journal first, and each only when its name still names the regular file
// that was read.
class PartDeleter {
public:
    explicit PartDeleter(std::string journalPath);

    const std::string& journalPath() const { return m_journalPath; }
    bool hasJournal() const { return m_journal.isOpen(); }
    // A resumed join records its deletions in the journal it found. 0 or the errno.
    [[nodiscard]] int continueJournal() { return m_journal.reopen(m_journalPath); }

    struct Copied {
        std::size_t index; // in the join list
        std::string path;
        struct stat opened; // the part as it was opened
        std::int64_t outputStart;
        std::int64_t outputEnd;
    };
    void add(Copied part);
    std::int64_t pendingBytes() const { return m_pendingBytes; }

    // Syncs the output, writes the journal (journalContent) before the first deletion, and
    // deletes the pending parts. With `completeLength` the journal records first that the output is
    // complete, so that a deletion that fails can be done by repeating the join. False when the
    // join must end (result failed).
    [[nodiscard]] bool deletePending(const FileHandle& output, const std::function<JoinJournal()>& journalContent,
                                     JoinResult& result, std::optional<std::int64_t> completeLength = std::nullopt);

    // A resumed join: the parts the journal records as deleted that are still there (their removal
    // failed or was lost in a crash) go now, if they are still the files the journal describes and
    // the output at `outputPath` still holds their bytes.
    void deleteLeftovers(const JoinJournal& journal, const std::string& outputPath, JoinResult& result);
    // The same, with what proves that the output holds a part's bytes given by the caller: 0 with
    // `holds` set, or the errno of a read that failed.
    using HoldsPart = std::function<int(const JoinJournal::Part& part, bool& holds)>;
    void deleteLeftovers(const JoinJournal& journal, const HoldsPart& holdsPart, JoinResult& result);
    // The same parts, told as left (NotAskedToDelete) instead: the join was repeated without the
    // delete option.
    static void tellLeftovers(const JoinJournal& journal, JoinResult& result);

    // A part recorded as deleted may still be there: a deletion failed with a system error.
    static bool anyLeftByError(const JoinResult& result);

    // The join is complete and its output synced and closed: the journal goes. 0 or the errno.
    [[nodiscard]] int removeJournal() { return m_journal.remove(); }

private:
    // Unlinks `path` when it still is the regular file `expected` of `size` bytes, and, given the
    // part as it was `opened`, not written to since; else tells why.
    void deleteIfSame(const std::string& path, dev_t device, ino_t inode, std::int64_t size, JoinResult& result,
                      std::vector<std::string>& deleted, const struct stat* opened = nullptr);

    std::string m_journalPath;
    JoinJournalWriter m_journal;
    std::vector<Copied> m_pending;
    std::int64_t m_pendingBytes = 0;
};
