#include "engine/join/CsvSetJoin.h"

#include "engine/integrity/Sha256.h"
#include "engine/io/Buffers.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/io/PathNames.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/operation/OperationErrors.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header length the checksum file's comment tells; 0 for none. Returns 0 or the errno.
int headerBytesIn(const std::string& checksumPath, std::int64_t& headerBytes) {
    FileHandle file;
    if (const int error = openForReading(checksumPath, file); error != 0)
        return error;
    // The comment is the first line; a line longer than this is no such comment.
    char line[256] = {};
    ssize_t got = 0;
    while ((got = ::read(file.fd(), line, sizeof line - 1)) < 0 && errno == EINTR) {
    }
    if (got < 0)
        return errno;
    const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(got)));
    headerBytes = end ? csvHeaderBytesIn(std::string(line, static_cast<std::size_t>(end - line))).value_or(0) : 0;
    return 0;
}

void mismatch(OperationResult& result, const std::string& path, const std::string& checksumPath) {
    result.outcome = OperationOutcome::Failed;
    result.error = {OperationError::Kind::ChecksumMismatch, path, checksumPath, 0};
}

// Copies the parts into `output`, each part and the whole hashed; false ends the join.
class CsvPartCopy {
public:
    CsvPartCopy(const CsvSet& set, int output, const std::string& outputPath, OperationHost& host)
        : m_set(set)
        , m_output(output)
        , m_outputPath(outputPath)
        , m_host(host) {}

    bool run(OperationResult& result) {
        m_buffer = std::make_unique<char[]>(ChunkSize);
        for (std::size_t i = 0; i < m_set.parts.size(); ++i) {
            if (!copyPart(i, result))
                return false;
        }
        if (m_whole.hexDigest() != m_set.original.hexDigest) {
            mismatch(result, m_outputPath, m_set.checksumPath);
            return false;
        }
        return true;
    }

private:
    bool copyPart(std::size_t index, OperationResult& result) {
        const std::string path = m_set.folder + m_set.parts[index].fileName;
        // Only regular files are parts: opening a FIFO would wait for a writer.
        struct stat status {};
        const int statError = ::stat(path.c_str(), &status) == 0 ? 0 : errno;
        if (statError != 0 || !S_ISREG(status.st_mode)) {
            failReading(result, path, statError != 0 ? statError : S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
            return false;
        }
        FileHandle part;
        if (const int error = openForReading(path, part); error != 0) {
            failReading(result, path, error);
            return false;
        }
        Sha256 partHash;
        // The header: kept from the first part, and in every later one its bytes must be the same.
        std::int64_t headerLeft = m_set.headerBytes;
        for (;;) {
            const ssize_t got = ::read(part.fd(), m_buffer.get(), ChunkSize);
            if (got < 0 && errno == EINTR && !m_host.stopRequested())
                continue;
            if (got < 0) {
                failReading(result, path, errno);
                return false;
            }
            if (got == 0)
                break;
            const std::size_t size = static_cast<std::size_t>(got);
            partHash.update(m_buffer.get(), size);
            const std::size_t inHeader = static_cast<std::size_t>(std::min<std::int64_t>(headerLeft, got));
            if (index == 0) {
                m_header.append(m_buffer.get(), inHeader);
            } else if (std::memcmp(m_buffer.get(), m_header.data() + (m_header.size() - headerLeft), inHeader) != 0) {
                mismatch(result, path, m_set.checksumPath);
                return false;
            }
            headerLeft -= static_cast<std::int64_t>(inHeader);
            const std::size_t from = index == 0 ? 0 : inHeader;
            if (const int error = writeAll(m_output, m_buffer.get() + from, static_cast<std::int64_t>(size - from));
                error != 0) {
                failWith(result, m_outputPath, error);
                return false;
            }
            m_whole.update(m_buffer.get() + from, size - from);
            m_host.byteCounter().fetch_add(got, std::memory_order_relaxed);
            if (m_host.stopRequested()) {
                result.outcome = OperationOutcome::Stopped;
                return false;
            }
        }
        // A part shorter than the header, or one that is not the file its line describes.
        if (headerLeft > 0 || partHash.hexDigest() != m_set.parts[index].hexDigest) {
            mismatch(result, path, m_set.checksumPath);
            return false;
        }
        return true;
    }

    const CsvSet& m_set;
    int m_output;
    const std::string& m_outputPath;
    OperationHost& m_host;
    std::unique_ptr<char[]> m_buffer;
    std::string m_header;
    Sha256 m_whole;
};

// The output that is one of the set's own files, or nullptr.
const std::string* outputAmongInputs(const CsvSet& set, const std::string& outputPath, InputGuard& guard) {
    std::vector<std::string> inputs{set.checksumPath};
    for (const ChecksumEntry& part : set.parts)
        inputs.push_back(set.folder + part.fileName);
    for (const std::string& input : inputs) {
        struct stat status {};
        if (::stat(input.c_str(), &status) == 0)
            guard.addInput(input, status);
    }
    return guard.inputSameAs(outputPath);
}

} // namespace

CsvSetLookup csvSetOf(const std::string& path) {
    CsvSetLookup lookup;
    const std::string name = fileNameOf(path);
    const std::optional<std::string> originalName = csvOriginalNameOf(name);
    if (!originalName)
        return lookup;
    const std::string folder = path.substr(0, path.size() - name.size());
    const std::string checksumPath = checksumFilePath(folder + *originalName);
    if (::access(checksumPath.c_str(), F_OK) != 0) {
        lookup.systemError = errno == ENOENT ? 0 : errno;
        return lookup;
    }
    // Only a regular file is read as a checksum file (a FIFO would hold the join forever).
    const ChecksumFileReading reading = readChecksumFile(checksumPath);
    lookup.systemError = reading.systemError;
    if (lookup.systemError != 0 || !reading.entries)
        return lookup;
    std::int64_t headerBytes = 0;
    lookup.systemError = headerBytesIn(checksumPath, headerBytes);
    if (lookup.systemError != 0 || headerBytes < 1 || headerBytes > static_cast<std::int64_t>(LargestCsvHeader))
        return lookup;
    const std::vector<ChecksumEntry>& entries = *reading.entries;
    if (entries.size() < 2 || entries.back().fileName != *originalName)
        return lookup;
    CsvSet set{
        folder.empty() ? std::string() : withTrailingSlash(folder), {}, entries.back(), headerBytes, checksumPath};
    bool listsThePart = false;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].fileName != csvPartName(*originalName, static_cast<std::int64_t>(i) + 1))
            return lookup;
        listsThePart = listsThePart || entries[i].fileName == name;
        set.parts.push_back(entries[i]);
    }
    if (listsThePart)
        lookup.set = std::move(set);
    return lookup;
}

OperationResult joinCsvSet(const CsvSet& set, const std::string& outputPath, OperationHost& host) {
    OperationResult result;
    InputGuard guard;
    if (const std::string* input = outputAmongInputs(set, outputPath, guard)) {
        refuseAsInput(result, outputPath, *input);
        return result;
    }
    FileHandle output;
    std::string tempPath;
    if (const int error = createFileBeside(outputPath, output, tempPath); error != 0) {
        failWith(result, outputPath, error);
        return result;
    }
    host.byteCounter().store(0);
    host.currentFile(fileNameOf(outputPath));
    bool done = CsvPartCopy(set, output.fd(), outputPath, host).run(result);
    if (done) {
        int error = ::fsync(output.fd()) == 0 ? 0 : errno;
        const int closeError = output.close();
        if (error == 0)
            error = closeError;
        if (error == 0 && ::rename(tempPath.c_str(), outputPath.c_str()) != 0)
            error = errno;
        if (error == 0)
            error = syncFolder(set.folder.empty() ? std::string(".") : set.folder);
        if (error != 0)
            failWith(result, outputPath, error);
        done = error == 0;
    }
    // The new file is this join's own: what did not become the output goes.
    if (!done)
        ::unlink(tempPath.c_str());
    return result;
}
