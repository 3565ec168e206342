/*
 * Carries out a join's delete option, and the clean-up of parts that a resumed join finds still
 * present. Copied parts queue in add until deletePending syncs the output, records them in the
 * journal and only then unlinks them. deleteLeftovers and tellLeftovers revisit parts the journal
 * already marks deleted. Every unlink goes through deleteIfSame, which checks that the name still
 * names the file that was read. A part not deleted is reported in the result's partsLeft rather
 * than failing the join.
 */
#include "engine/join/PartDeleter.h"

#include "engine/io/InterruptRetry.h"
#include "engine/operation/OperationErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

PartDeleter::PartDeleter(std::string journalPath)
    : m_journalPath(std::move(journalPath)) {}

void PartDeleter::add(Copied part) {
    m_pendingBytes += part.outputEnd - part.outputStart;
    m_pending.push_back(std::move(part));
}

bool PartDeleter::deletePending(const FileHandle& output, const std::function<JoinJournal()>& journalContent,
                                JoinResult& result, std::optional<std::int64_t> completeLength) {
    // With nothing pending the call does nothing, unless a completeLength must still be recorded
    // in a journal that is already open. With no journal and nothing deleted, there is nothing to
    // record.
    if (m_pending.empty() && !(completeLength && m_journal.isOpen()))
        return true;
    // The order matters: first the output's bytes are made durable, then the journal saying the
    // parts are deleted, then the unlinks. A crash between steps leaves parts whose bytes are
    // already in the synced output, and deleteLeftovers can remove those later.
    if (retryOnInterrupt([&] { return ::fsync(output.fd()); }) != 0) {
        failWith(result, output.path(), errno);
        return false;
    }
    if (!m_journal.isOpen()) {
        if (const int error = m_journal.create(m_journalPath, journalContent()); error != 0) {
            failWith(result, m_journalPath, error);
            return false;
        }
    }
    std::vector<JoinJournalWriter::Deletion> deletions;
    for (const Copied& part : m_pending)
        deletions.push_back({part.index, part.outputStart, part.outputEnd});
    if (const int error = m_journal.recordDeleted(deletions, completeLength); error != 0) {
        failWith(result, m_journalPath, error);
        return false;
    }
    // A part that cannot be deleted goes to partsLeft and does not end the join. Passing `opened`
    // adds the time check.
    for (const Copied& part : m_pending)
        deleteIfSame(part.path, part.opened.st_dev, part.opened.st_ino, part.opened.st_size, result,
                     result.deletion.deletedParts, &part.opened);
    m_pending.clear();
    m_pendingBytes = 0;
    return true;
}

namespace {

// A part the journal records as deleted whose name still names a file (or cannot be looked at).
bool stillThere(const JoinJournal::Part& part) {
    // A look that fails for any reason other than ENOENT counts as there, so the part is reported
    // rather than passed over.
    struct stat status {};
    return part.deleted && (::lstat(part.path.c_str(), &status) == 0 || errno != ENOENT);
}

// Reads up to `size` bytes at `offset` (or from the current offset when it is negative): the
// count read, which is less only at the end, or -1 with errno set.
ssize_t readUpTo(int fd, char* buffer, std::size_t size, off_t offset) {
    std::size_t got = 0;
    while (got < size) {
        // A negative offset reads from the file's position and advances it, while pread leaves the
        // position alone. EINTR is retried, and end of file stops early.
        const ssize_t done = offset < 0 ? ::read(fd, buffer + got, size - got)
                                        : ::pread(fd, buffer + got, size - got, offset + static_cast<off_t>(got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return -1;
        if (done == 0)
            break;
        got += static_cast<std::size_t>(done);
    }
    return static_cast<ssize_t>(got);
}

// Whether the output still holds every byte of the part where the journal put them: 0 or the errno.
[[nodiscard]] int outputHoldsPart(const FileHandle& output, const JoinJournal::Part& part, bool& holds) {
    holds = false;
    FileHandle file;
    if (const int error = openForReading(part.path, file); error != 0)
        return error;
    // The part is read from its start while the output is read from outputStart onward, 1 MiB at a
    // time; a 3 MiB part at 10 MiB compares three chunks. A short read on either side, or
    // differing bytes, means not held, with 0 returned.
    constexpr std::size_t Chunk = std::size_t{1} << 20;
    std::vector<char> inPart(Chunk);
    std::vector<char> inOutput(Chunk);
    for (off_t offset = part.outputStart; offset < part.outputEnd;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(Chunk, part.outputEnd - offset));
        const ssize_t fromPart = readUpTo(file.fd(), inPart.data(), wanted, -1);
        // The output is not read when the part's read failed, so the errno returned below is still
        // that read's.
        const ssize_t fromOutput = fromPart < 0 ? 0 : readUpTo(output.fd(), inOutput.data(), wanted, offset);
        if (fromPart < 0 || fromOutput < 0)
            return errno;
        if (static_cast<std::size_t>(fromPart) != wanted || static_cast<std::size_t>(fromOutput) != wanted ||
            std::memcmp(inPart.data(), inOutput.data(), wanted) != 0)
            return 0;
        offset += static_cast<off_t>(wanted);
    }
    // A part longer than its recorded range is not held, so one more byte must find its end.
    char more = 0;
    const ssize_t beyond = readUpTo(file.fd(), &more, 1, -1);
    if (beyond < 0)
        return errno;
    holds = beyond == 0;
    return 0;
}

} // namespace

void PartDeleter::deleteLeftovers(const JoinJournal& journal, const std::string& outputPath, JoinResult& result) {
    FileHandle output;
    // The output is opened once; if that fails, every leftover is reported with that errno.
    const int outputError = openForReading(outputPath, output);
    deleteLeftovers(
        journal,
        [&](const JoinJournal::Part& part, bool& holds) {
            return outputError != 0 ? outputError : outputHoldsPart(output, part, holds);
        },
        result);
}

void PartDeleter::deleteLeftovers(const JoinJournal& journal, const HoldsPart& holdsPart, JoinResult& result) {
    for (const JoinJournal::Part& part : journal.parts) {
        if (!stillThere(part))
            continue;
        // The part goes only while the output holds its bytes: the output may have been changed since.
        bool holds = false;
        // The journal's identities are used without an `opened` stat, so no time check applies
        // here.
        const int error = holdsPart(part, holds);
        if (error != 0)
            result.deletion.partsLeft.push_back({part.path, PartLeft::Why::SystemError, error});
        else if (!holds)
            result.deletion.partsLeft.push_back({part.path, PartLeft::Why::NotTheFileRead, 0});
        else
            deleteIfSame(part.path, part.device, part.inode, part.size, result, result.deletion.deletedParts);
    }
}

void PartDeleter::tellLeftovers(const JoinJournal& journal, JoinResult& result) {
    for (const JoinJournal::Part& part : journal.parts) {
        if (stillThere(part))
            result.deletion.partsLeft.push_back({part.path, PartLeft::Why::NotAskedToDelete, 0});
    }
}

bool PartDeleter::anyLeftByError(const JoinResult& result) {
    // Only SystemError counts; parts left for other reasons do not.
    return std::any_of(result.deletion.partsLeft.begin(), result.deletion.partsLeft.end(),
                       [](const PartLeft& part) { return part.why == PartLeft::Why::SystemError; });
}

void PartDeleter::deleteIfSame(const std::string& path, dev_t device, ino_t inode, std::int64_t size,
                               JoinResult& result, std::vector<std::string>& deleted, const struct stat* opened) {
    struct stat now {};
    // lstat does not follow a symbolic link at the name, so such a link is left as NotRegularFile.
    if (::lstat(path.c_str(), &now) != 0) {
        result.deletion.partsLeft.push_back({path, PartLeft::Why::SystemError, errno});
        return;
    }
    if (!S_ISREG(now.st_mode)) {
        result.deletion.partsLeft.push_back({path, PartLeft::Why::NotRegularFile, 0});
        return;
    }
    // Another file moved onto the name, or bytes appended after the read, would be lost.
    const auto sameTime = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    // Bytes written over the part since it was opened, at the same size, would be lost too.
    const bool rewritten =
        opened && (!sameTime(now.st_mtim, opened->st_mtim) || !sameTime(now.st_ctim, opened->st_ctim));
    if (now.st_dev != device || now.st_ino != inode || now.st_size != size || rewritten) {
        result.deletion.partsLeft.push_back({path, PartLeft::Why::NotTheFileRead, 0});
        return;
    }
    if (::unlink(path.c_str()) != 0) {
        result.deletion.partsLeft.push_back({path, PartLeft::Why::SystemError, errno});
        return;
    }
    deleted.push_back(path);
}
