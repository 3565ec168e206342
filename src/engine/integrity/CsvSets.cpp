/*
 * Recognises a CSV split's set from the checksum file named after its original. The part's name
 * gives that file's path. The file is checked to be a regular file, read for its entries, and then
 * read again for the header length in its first-line comment. The entries must be the numbered
 * parts in order followed by the original, and csvSetOf also requires the asked-for part to be
 * among them.
 */
#include "engine/integrity/CsvSets.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/CsvPartNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than any header a split writes; a larger number is no CSV set's.
constexpr std::int64_t MostHeaderBytes = std::int64_t{16} << 20;

// The header length the checksum file's comment tells; 0 for none. Returns 0 or the errno.
int headerBytesIn(const std::string& checksumPath, std::int64_t& headerBytes) {
    FileHandle file;
    if (const int error = openForReading(checksumPath, file); error != 0)
        return error;
    // The comment is the first line; a line longer than this is no such comment.
    char line[256] = {};
    ssize_t got = 0;
    // A single read of up to 255 bytes, repeated only when interrupted. If the first line has no
    // newline within what it returns, or csvHeaderBytesIn cannot read the comment, the header
    // length is 0.
    while ((got = ::read(file.fd(), line, sizeof line - 1)) < 0 && errno == EINTR) {
    }
    if (got < 0)
        return errno;
    const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(got)));
    headerBytes = end ? csvHeaderBytesIn(std::string(line, static_cast<std::size_t>(end - line))).value_or(0) : 0;
    return 0;
}

} // namespace

CsvSetLookup csvSetListedIn(const std::string& checksumPath) {
    CsvSetLookup lookup;
    lookup.checksumPath = checksumPath;
    const std::string checksumName = fileNameOf(checksumPath);
    // The checksum path of an empty name is the bare suffix, so the name must end in it and have
    // more before it.
    const std::string suffix = checksumFilePath("");
    if (!checksumName.ends_with(suffix) || checksumName.size() == suffix.size())
        return lookup;
    const std::string originalName = checksumName.substr(0, checksumName.size() - suffix.size());
    // Only a regular file is read as a checksum file: opening a FIFO would hold the join forever.
    struct stat status {};
    if (::stat(checksumPath.c_str(), &status) != 0) {
        // A missing file is no error, only no set; any other stat failure is reported.
        lookup.systemError = errno == ENOENT ? 0 : errno;
        return lookup;
    }
    if (!S_ISREG(status.st_mode)) {
        // A folder is reported as EISDIR, while a FIFO or a device gives no set and no error.
        lookup.systemError = S_ISDIR(status.st_mode) ? EISDIR : 0;
        return lookup;
    }
    const ChecksumFileReading reading = readChecksumFile(checksumPath);
    lookup.systemError = reading.systemError;
    if (lookup.systemError != 0 || !reading.entries)
        return lookup;
    std::int64_t headerBytes = 0;
    lookup.systemError = headerBytesIn(checksumPath, headerBytes);
    // The header must be 1 byte to 16 MiB long; a length of 0 also stands for a missing or
    // unreadable comment.
    if (lookup.systemError != 0 || headerBytes < 1 || headerBytes > MostHeaderBytes)
        return lookup;
    const std::vector<ChecksumEntry>& entries = *reading.entries;
    // At least one part must be listed, with the original last.
    if (entries.size() < 2 || entries.back().fileName != originalName)
        return lookup;
    const std::string folder = checksumPath.substr(0, checksumPath.size() - checksumName.size());
    CsvSet set{
        folder.empty() ? std::string() : withTrailingSlash(folder), {}, entries.back(), headerBytes, checksumPath};
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        // Parts must be numbered from 1 in listing order with no gap. For "data.csv" the list is
        // data-001.csv, data-002.csv, then data.csv.
        if (entries[i].fileName != csvPartName(originalName, static_cast<std::int64_t>(i) + 1))
            return lookup;
        set.parts.push_back(entries[i]);
    }
    lookup.set = std::move(set);
    return lookup;
}

std::optional<std::string> csvChecksumPathFor(const std::string& path) {
    const std::string name = fileNameOf(path);
    const std::optional<std::string> originalName = csvOriginalNameOf(name);
    if (!originalName)
        return std::nullopt;
    // The folder is kept and only the name is swapped: "dir/data-003.csv" gives "dir/data.csv"
    // with the checksum suffix.
    return checksumFilePath(path.substr(0, path.size() - name.size()) + *originalName);
}

CsvSetLookup csvSetOf(const std::string& path) {
    const std::optional<std::string> checksumPath = csvChecksumPathFor(path);
    if (!checksumPath)
        return {};
    const std::string name = fileNameOf(path);
    CsvSetLookup lookup = csvSetListedIn(*checksumPath);
    const auto listsThePart = [&](const ChecksumEntry& part) { return part.fileName == name; };
    // A file that is only named like a part gets no set unless the list names it. The checksumPath
    // and systemError still reach the caller.
    if (lookup.set && std::none_of(lookup.set->parts.begin(), lookup.set->parts.end(), listsThePart))
        lookup.set.reset();
    return lookup;
}

std::vector<std::string> csvPartPaths(const CsvSet& set) {
    std::vector<std::string> paths;
    for (const ChecksumEntry& part : set.parts)
        paths.push_back(set.folder + part.fileName);
    return paths;
}
