/*
 * Keeps a journal beside a join's output so that a join which deletes its parts can resume after
 * an interruption. The journal is a text file: a version line, the output's device and inode, one
 * part line per part (size, device, inode, escaped path), an end line, and then deleted and
 * complete records appended as the join goes. create writes the header into a new file beside the
 * journal path, syncs it, renames it into place and syncs the folder. reopen and recordDeleted
 * then append synced records, and remove unlinks the journal once the join is done.
 * readJoinJournal parses the same format back and refuses anything out of order.
 */
#include "engine/join/JoinJournal.h"

#include "engine/io/ChunkCopier.h"
#include "engine/io/FolderFile.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// readJoinJournal refuses any file whose first line differs from this one as Unreadable.
constexpr std::string_view FirstLine = "parcelon join journal 1";
constexpr std::string_view JournalSuffix = ".parcelon-join";

// Names may hold any byte but NUL; a line holds one record.
std::string escaped(const std::string& text) {
    // Doubles each backslash and writes a newline as backslash plus n, so a path never splits a
    // record line. A name of a, newline, b becomes the four characters a, backslash, n, b.
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The inverse of escaped. A trailing lone backslash, or a backslash before anything but a
// backslash or n, fails. Spaces pass unchanged, since the path takes the whole rest of the line.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else
            return false;
    }
    return true;
}

// Parses one number at the front of text and consumes the single space after it. Given "12 34",
// number becomes 12 and text becomes "34". It fails on no digits, on overflow (from_chars reports
// out of range), or when something other than a space follows.
template <class Number>
bool readNumber(std::string_view& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty()) {
        if (text.front() != ' ')
            return false;
        text.remove_prefix(1);
    }
    return true;
}

bool startsWith(std::string_view& line, std::string_view word) {
    if (line.substr(0, word.size()) != word)
        return false;
    line.remove_prefix(word.size());
    return true;
}

// The order is size, device, inode, then the path as the rest of the line. An empty path is
// refused.
bool readPartLine(std::string_view line, JoinJournal::Part& part) {
    return readNumber(line, part.size) && readNumber(line, part.device) && readNumber(line, part.inode) &&
           unescape(line, part.path) && !part.path.empty();
}

// Only the header is built here; deleted and complete lines come later from recordDeleted, after
// the end line.
std::string journalText(const JoinJournal& journal) {
    std::ostringstream text;
    text << FirstLine << '\n' << "output " << journal.outputDevice << ' ' << journal.outputInode << '\n';
    for (const JoinJournal::Part& part : journal.parts)
        text << "part " << part.size << ' ' << part.device << ' ' << part.inode << ' ' << escaped(part.path) << '\n';
    text << "end\n";
    return text.str();
}

[[nodiscard]] int readWholeFile(const std::string& path, std::string& text) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    return readAll(file, std::numeric_limits<std::int64_t>::max(), text);
}

// fdatasync makes the record durable before the caller acts on it, such as deleting a part.
// Returns 0 or the errno value.
[[nodiscard]] int writeAndSync(int fd, const std::string& text) {
    if (const int error = writeAll(fd, text.data(), static_cast<std::int64_t>(text.size())); error != 0)
        return error;
    return retryOnInterrupt([&] { return ::fdatasync(fd); }) == 0 ? 0 : errno;
}

} // namespace

// identities must hold an entry for each index of paths. Each part starts undeleted with output
// offsets 0.
JoinJournal newJoinJournal(const struct stat& output, const std::vector<std::string>& paths,
                           const std::vector<struct stat>& identities) {
    JoinJournal journal;
    journal.outputDevice = output.st_dev;
    journal.outputInode = output.st_ino;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const struct stat& identity = identities[index];
        journal.parts.push_back(
            {normalisedPath(paths[index]), identity.st_size, identity.st_dev, identity.st_ino, false, 0, 0});
    }
    return journal;
}

// The journal is a hidden file in the output's folder: "dir/out.bin" gives
// "dir/.out.bin.parcelon-join", and "out.bin" gives ".out.bin.parcelon-join".
std::string joinJournalPath(const std::string& outputPath) {
    const std::size_t slash = outputPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return outputPath.substr(0, nameStart) + "." + outputPath.substr(nameStart) + std::string(JournalSuffix);
}

// lstat does not follow links, so a symbolic link or other non-regular file at the path is
// Unreadable rather than read. Only ENOENT counts as Absent.
JournalReading readJoinJournal(const std::string& journalPath, JoinJournal& journal, int& systemError) {
    systemError = 0;
    struct stat status {};
    if (::lstat(journalPath.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return JournalReading::Absent;
        systemError = errno;
        return JournalReading::Failed;
    }
    if (!S_ISREG(status.st_mode))
        return JournalReading::Unreadable;
    std::string text;
    if (const int error = readWholeFile(journalPath, text); error != 0) {
        systemError = error;
        return JournalReading::Failed;
    }
    // Only whole lines were written before anything was deleted.
    text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);

    journal = {};
    std::istringstream lines(text);
    std::string line;
    // A journal needs both the version line and an output line after it.
    if (!std::getline(lines, line) || line != FirstLine || !std::getline(lines, line))
        return JournalReading::Unreadable;
    std::string_view output = line;
    if (!startsWith(output, "output ") || !readNumber(output, journal.outputDevice) ||
        !readNumber(output, journal.outputInode) || !output.empty())
        return JournalReading::Unreadable;
    // Part lines are accepted only before end, deleted and complete only after it. A repeated
    // complete or a repeated deleted index overwrites the earlier values.
    bool ended = false;
    while (std::getline(lines, line)) {
        std::string_view rest = line;
        if (!ended && startsWith(rest, "part ")) {
            JoinJournal::Part part;
            if (!readPartLine(rest, part))
                return JournalReading::Unreadable;
            journal.parts.push_back(std::move(part));
        } else if (!ended && line == "end") {
            ended = true;
        } else if (ended && startsWith(rest, "complete ")) {
            std::int64_t length = -1;
            if (!readNumber(rest, length) || !rest.empty() || length < 0)
                return JournalReading::Unreadable;
            journal.completeLength = length;
        } else if (ended && startsWith(rest, "deleted ")) {
            std::size_t index = 0;
            std::int64_t start = 0;
            std::int64_t end = 0;
            // index must name a listed part, and start may equal end, as for an empty part.
            if (!readNumber(rest, index) || !readNumber(rest, start) || !readNumber(rest, end) || !rest.empty() ||
                index >= journal.parts.size() || start < 0 || end < start)
                return JournalReading::Unreadable;
            journal.parts[index].deleted = true;
            journal.parts[index].outputStart = start;
            journal.parts[index].outputEnd = end;
        } else {
            return JournalReading::Unreadable;
        }
    }
    // A journal without the end line, or with no parts, is Unreadable.
    return ended && !journal.parts.empty() ? JournalReading::Read : JournalReading::Unreadable;
}

// found is true for anything at the journal path, even a link or a folder. errno is read only when
// lstat failed.
int lookForJoinJournal(const std::string& outputPath, bool& found) {
    struct stat status {};
    found = ::lstat(joinJournalPath(outputPath).c_str(), &status) == 0;
    return found || errno == ENOENT ? 0 : errno;
}

int JoinJournalWriter::create(const std::string& journalPath, const JoinJournal& journal) {
    // A name of its own, never one that is there: a file or link there may be the user's.
    std::string temporary;
    FileHandle file;
    if (const int error = createFileBeside(journalPath, file, temporary); error != 0)
        return error;
    // After the rename, this descriptor refers to the journal itself, so later appends through
    // m_file continue after the header.
    const int fd = file.fd();
    if (const int error = writeAndSync(fd, journalText(journal)); error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Writing under a temporary name and renaming it means the journal path holds either nothing
    // or a whole, synced header.
    if (::rename(temporary.c_str(), journalPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    if (const int error = syncFolder(folderOf(journalPath)); error != 0)
        return error;
    m_file = std::move(file);
    m_path = journalPath;
    return 0;
}

int JoinJournalWriter::reopen(const std::string& journalPath) {
    // No O_CREAT, so a missing journal fails with its errno. O_APPEND puts new records after the
    // existing ones.
    const int fd = retryOnInterrupt([&] { return ::open(journalPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    m_file = FileHandle(fd, journalPath);
    m_path = journalPath;
    return 0;
}

// All records go out in one write and one sync. A deletion with index 2, start 1000 and end 1500
// is written as "deleted 2 1000 1500". They must follow the end line, which create writes.
int JoinJournalWriter::recordDeleted(const std::vector<Deletion>& deletions,
                                     std::optional<std::int64_t> completeLength) {
    std::string text;
    for (const Deletion& deletion : deletions)
        text += "deleted " + std::to_string(deletion.index) + ' ' + std::to_string(deletion.outputStart) + ' ' +
                std::to_string(deletion.outputEnd) + '\n';
    if (completeLength)
        text += "complete " + std::to_string(*completeLength) + '\n';
    return writeAndSync(m_file.fd(), text);
}

int JoinJournalWriter::remove() {
    // Every record was synced as it was written, and the record is going: a failed close loses
    // nothing, and must not make a complete join look failed.
    static_cast<void>(m_file.close());
    // The handle is already closed here, so on a failed unlink the writer holds no open journal.
    if (::unlink(m_path.c_str()) != 0)
        return errno;
    // Should the removal be lost, the next join finds a journal of a complete join: harmless.
    static_cast<void>(syncFolder(folderOf(m_path)));
    return 0;
}
