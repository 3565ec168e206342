/*
 * Reads and writes checksum files in the line format of sha256sum and its kin. writeChecksumFile
 * builds its text with checksumLine, which escapes names as sha256sum does. It writes that text
 * into a new synced file beside the target, renames the file over the target and then syncs the
 * folder. readChecksumFile reads the whole file into memory, up to LargestChecksumFile, and hands
 * the text to the SFV parser, the .crc parser or parseChecksumText, as the path's format says.
 * runNameAmong and originalNameAmong then find the run and its original among the entries.
 */
#include "engine/integrity/ChecksumFile.h"

#include "engine/integrity/ChecksumFormat.h"
#include "engine/integrity/CrcListText.h"
#include "engine/integrity/TextLines.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/RegularFile.h"
#include "engine/naming/PartSets.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than the lines of any split; a bigger file is read as no checksum file at all.
constexpr off_t LargestChecksumFile = off_t{64} << 20;

// Only backslash, line feed and carriage return call for escaping; every other byte is written as
// it is.
bool needsEscaping(const std::string& name) {
    return name.find_first_of("\\\n\r") != std::string::npos;
}

std::string escaped(const std::string& name) {
    std::string text;
    text.reserve(name.size() + 8);
    for (const char c : name) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return text;
}

// Undoes escaped: "a\\nb" (a, backslash, n, b) gives "a", a newline, then "b". A backslash that
// ends the text, or that comes before any character other than a backslash, "n" or "r", makes the
// whole name invalid.
std::optional<std::string> unescaped(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            name += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '\\')
            name += '\\';
        else if (text[i] == 'n')
            name += '\n';
        else if (text[i] == 'r')
            name += '\r';
        else
            return std::nullopt;
    }
    return name;
}

// Accepts hex digits of either case and returns them in lowercase, so "AbC" gives "abc"; any other
// character, a blank among them, fails.
std::optional<std::string> lowercaseDigest(std::string_view text) {
    std::string digest;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digest += c;
        else if (c >= 'a' && c <= 'f')
            digest += c;
        else if (c >= 'A' && c <= 'F')
            digest += static_cast<char>(c - 'A' + 'a');
        else
            return std::nullopt;
    }
    return digest;
}

// "SHA256 (" for the kind's tagged lines.
std::string tagOf(DigestKind kind) {
    return std::string(digestTagName(kind)) + " (";
}

// "SHA256 (name) = digest", as sha256sum --tag writes it. The name runs to the last ") = ".
std::optional<ChecksumEntry> parseTagLine(std::string_view line, bool isEscaped, DigestKind kind) {
    const std::string tag = tagOf(kind);
    const std::size_t digestLength = hexDigestLength(kind);
    constexpr std::string_view Separator = ") = ";
    // For SHA-256 the line needs at least the 8 characters of "SHA256 (", the 4 of ") = " and 64
    // digits. The name may still be empty at this point; that is checked below.
    if (!line.starts_with(tag) || line.size() < tag.size() + Separator.size() + digestLength)
        return std::nullopt;
    // The digest is read from the line's end at its fixed length, so the name runs up to the last
    // ") = ": "SHA256 (a) = b) = <digest>" names "a) = b".
    const std::string_view digestText = line.substr(line.size() - digestLength);
    const std::string_view beforeDigest = line.substr(0, line.size() - digestLength);
    if (!beforeDigest.ends_with(Separator))
        return std::nullopt;
    const std::string_view rawName =
        beforeDigest.substr(tag.size(), beforeDigest.size() - tag.size() - Separator.size());
    std::optional<std::string> digest = lowercaseDigest(digestText);
    if (!digest || rawName.empty() || rawName.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Backslashes in the name are unescaped only when the line began with one; otherwise they stay
    // as they are.
    std::optional<std::string> name = isEscaped ? unescaped(rawName) : std::string(rawName);
    if (!name)
        return std::nullopt;
    return ChecksumEntry{std::move(*digest), std::move(*name)};
}

std::optional<ChecksumEntry> parseLine(std::string_view line, DigestKind kind) {
    // The escape marker comes before the tag, so it is stripped first; "\SHA256 (...)" is then
    // read as an escaped tagged line.
    const bool isEscaped = line.starts_with('\\');
    if (isEscaped)
        line.remove_prefix(1);
    if (line.starts_with(tagOf(kind)))
        return parseTagLine(line, isEscaped, kind);
    // The digest, one blank, then a blank (text mode) or "*" (binary mode) before the name; every
    // character after that belongs to the name.
    const std::size_t digestLength = hexDigestLength(kind);
    // The minimum length, 67 for SHA-256, leaves room for the digest, the blank, the mode
    // character and a name of at least one character.
    if (line.size() < digestLength + 3 || line[digestLength] != ' ')
        return std::nullopt;
    const char mode = line[digestLength + 1];
    if (mode != ' ' && mode != '*')
        return std::nullopt;
    std::optional<std::string> digest = lowercaseDigest(line.substr(0, digestLength));
    const std::string_view rawName = line.substr(digestLength + 2);
    if (!digest || rawName.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> name = isEscaped ? unescaped(rawName) : std::string(rawName);
    if (!name)
        return std::nullopt;
    return ChecksumEntry{std::move(*digest), std::move(*name)};
}

// The folder is the path up to and including its last slash ("/a/b" gives "/a/", "b" gives ".").
// Returns 0 or the errno.
[[nodiscard]] int syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    FileHandle handle(fd, folder);
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    if (retryOnInterrupt([&] { return ::fsync(fd); }) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return handle.close();
}

// Creates a file of its own beside `path` and writes `bytes` to it, synced. Returns 0 or the
// errno; `tempPath` names the file once it exists.
[[nodiscard]] int writeNewFileBeside(const std::string& path, const std::string& bytes, std::string& tempPath) {
    FileHandle file;
    if (const int error = createFileBeside(path, file, tempPath); error != 0)
        return error;
    int error = writeAll(file.fd(), bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // The file is synced only after every byte was written.
    if (error == 0 && retryOnInterrupt([&] { return ::fsync(file.fd()); }) != 0)
        error = errno;
    // The file is closed even after a failed write; the first error is returned ahead of a close
    // error.
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

// The entries of a checksum file's text in `format`.
void readEntries(const std::string& text, ChecksumFormat format, ChecksumFileReading& reading) {
    // The kind is set from the format even when the text then fails to parse.
    reading.kind = digestKindOf(format);
    if (format == ChecksumFormat::Sfv) {
        reading.entries = parseSfvText(text);
    } else if (format == ChecksumFormat::CrcFile) {
        // A .crc names one original: its entry becomes the only one, and its size goes to
        // wholeSize. When parsing fails, entries stay std::nullopt.
        if (std::optional<CrcFileContent> content = parseCrcFileText(text)) {
            reading.entries = std::vector<ChecksumEntry>{std::move(content->original)};
            reading.wholeSize = content->size;
        }
    } else {
        reading.entries = parseChecksumText(text, reading.kind);
    }
}

} // namespace

std::string checksumReportName(const std::string& fileName) {
    return needsEscaping(fileName) ? "\\" + escaped(fileName) : fileName;
}

std::string checksumLine(const ChecksumEntry& entry) {
    if (needsEscaping(entry.fileName))
        return "\\" + entry.hexDigest + "  " + escaped(entry.fileName) + "\n";
    return entry.hexDigest + "  " + entry.fileName + "\n";
}

std::optional<std::vector<ChecksumEntry>> parseChecksumText(const std::string& text, DigestKind kind) {
    std::vector<ChecksumEntry> entries;
    for (const std::string_view line : textLines(text)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        std::optional<ChecksumEntry> entry = parseLine(line, kind);
        // A single bad line rejects the whole text.
        if (!entry)
            return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    // A text holding only comments and empty lines is no checksum file either.
    if (entries.empty())
        return std::nullopt;
    return entries;
}

// The entries' order decides: the first name that partSetPath maps to a run wins.
std::string runNameAmong(const std::vector<ChecksumEntry>& entries) {
    for (const ChecksumEntry& entry : entries) {
        if (std::string setName = partSetPath(entry.fileName); !setName.empty())
            return setName;
    }
    return {};
}

std::string originalNameAmong(const std::vector<ChecksumEntry>& entries, const std::string& runName) {
    std::set<std::string> others;
    for (const ChecksumEntry& entry : entries) {
        // An entry named exactly `runName` wins at once, whatever comes after it.
        if (!runName.empty() && entry.fileName == runName)
            return runName;
        // Every name counts when `runName` is empty. The set counts a name listed twice only once,
        // so with "movie.avi.001", "movie.avi.002" and "clip.avi" the answer is "clip.avi".
        if (runName.empty() || partSetPath(entry.fileName) != runName)
            others.insert(entry.fileName);
    }
    return others.size() == 1 ? *others.begin() : std::string();
}

std::string checksumFilePath(const std::string& originalPath) {
    return originalPath + ".sha256";
}

int writeChecksumFile(const std::string& path, const std::vector<ChecksumEntry>& entries, const std::string& comment) {
    // The comment line is written only when the comment is not empty.
    std::string bytes = comment.empty() ? std::string() : "# " + comment + "\n";
    for (const ChecksumEntry& entry : entries)
        bytes += checksumLine(entry);
    std::string tempPath;
    // The target is untouched until the rename, which replaces it in one step.
    int error = writeNewFileBeside(path, bytes, tempPath);
    if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        // tempPath is empty when the new file was never created, and then nothing is removed.
        if (!tempPath.empty())
            ::unlink(tempPath.c_str());
        return error;
    }
    // The folder is synced so that the rename is durable; a failure here is returned although the
    // target has already been replaced.
    return syncFolderOf(path);
}

ChecksumFileReading readChecksumFile(const std::string& path) {
    ChecksumFileReading reading;
    FileHandle file;
    if (const int error = openRegularForReading(path, file); error != 0) {
        reading.systemError = error;
        return reading;
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        reading.systemError = errno;
        return reading;
    }
    // A file over 64 MiB (64 << 20 bytes) returns with neither an error nor entries, which reads
    // as no checksum file.
    if (status.st_size > LargestChecksumFile)
        return reading;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        // An interrupted read is simply made again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reading.systemError = errno;
            return reading;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked again while reading, since the file can grow after the fstat.
        if (text.size() > static_cast<std::size_t>(LargestChecksumFile))
            return reading;
    }
    if (const int error = file.close(); error != 0) {
        reading.systemError = error;
        return reading;
    }
    // The format is chosen by the path's name, not by the text.
    readEntries(text, checksumFormatOfPath(path), reading);
    return reading;
}
