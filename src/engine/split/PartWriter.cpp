#include "engine/split/PartWriter.h"

#include "engine/io/Buffers.h"
#include "engine/operation/OperationErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

PartWriter::PartWriter(const FileHandle& source, const InputGuard& guard, OperationHost& host)
    : m_source(source)
    , m_guard(guard)
    , m_host(host)
    , m_copier(host) {}

void PartWriter::setDigests(PartDigests* digests) {
    m_digests = digests;
    m_copier.setDigests(digests);
}

void PartWriter::setObserver(ChunkObserver* observer) {
    m_observer = observer;
    m_copier.setObserver(observer);
}

bool PartWriter::askToOverwrite(const std::string& path, OperationResult& result) {
    if (!m_host.confirmOverwrite(path)) {
        result.outcome = OperationOutcome::Declined;
        return false;
    }
    m_askBeforeOverwriting = false;
    return true;
}

int PartWriter::closePart() {
    struct stat status {};
    const int statError = ::fstat(m_part.fd(), &status) == 0 ? 0 : errno;
    const int closeError = m_part.close();
    if (statError != 0 || closeError != 0)
        return closeError != 0 ? closeError : statError;
    m_closedParts.push_back(FileIdentity::of(status));
    return 0;
}

bool PartWriter::mayOverwrite(const std::string& path, OperationResult& result) {
    return !m_askBeforeOverwriting || ::access(path.c_str(), F_OK) != 0 || askToOverwrite(path, result);
}

bool PartWriter::create(const std::string& path, OperationResult& result) {
    OutputOpening opening;
    if (m_askBeforeOverwriting) {
        // Creating the part only if new tells in the same call whether it exists: one call less
        // per part for a split into thousands of small parts.
        opening = openOutput(path, m_guard, m_part, &m_written, OutputCreation::NewOnly);
        if (opening.systemError == EEXIST) {
            if (!askToOverwrite(path, result))
                return false;
            opening = openOutput(path, m_guard, m_part, &m_written);
        }
    } else {
        opening = openOutput(path, m_guard, m_part, &m_written);
    }
    if (opening.sameAsInput) {
        refuseAsInput(result, path, *opening.sameAsInput);
        return false;
    }
    if (opening.sameAsWritten) {
        refuseAsSameOutput(result, path, *opening.sameAsWritten);
        return false;
    }
    if (opening.systemError != 0) {
        failWith(result, path, opening.systemError);
        return false;
    }
    m_written.replaceInput(path, opening.status);
    return true;
}

bool PartWriter::fill(std::optional<std::int64_t> limit, OperationResult& result, bool& reachedEnd) {
    const ChunkCopier::Result copy = m_copier.copy(m_source.fd(), m_part.fd(), limit);
    reachedEnd = copy.reachedEnd;
    if (copy.reachedEnd)
        m_host.byteCounter().fetch_add(1, std::memory_order_relaxed);
    const std::string partPath = m_part.path();
    const int closeError = closePart();
    if (copy.readError != 0) {
        failReading(result, m_source.path(), copy.readError);
        return false;
    }
    if (copy.observerError != 0) {
        failWith(result, m_observer->failedPath(), copy.observerError);
        return false;
    }
    if (copy.writeError != 0 || closeError != 0) {
        failWith(result, partPath, copy.writeError != 0 ? copy.writeError : closeError);
        return false;
    }
    if (copy.stopped) {
        result.outcome = OperationOutcome::Stopped;
        return false;
    }
    if (m_digests)
        m_digests->endPart();
    return true;
}

bool PartWriter::write(const char* data, std::size_t size, bool fromSource, OperationResult& result) {
    const int error =
        writeAll(m_part.fd(), data, static_cast<std::int64_t>(size), [this] { return m_host.stopRequested(); });
    if (error != 0) {
        if (error == EINTR)
            result.outcome = OperationOutcome::Stopped;
        else
            failWith(result, m_part.path(), error);
        return false;
    }
    // The digests take the bytes in their own buffers, a buffer at a time.
    for (std::size_t done = 0; m_digests && done < size;) {
        char* buffer = m_digests->nextBuffer();
        if (!buffer) {
            failWith(result, m_part.path(), ENOMEM);
            return false;
        }
        const std::size_t piece = std::min(size - done, ChunkSize);
        std::memcpy(buffer, data + done, piece);
        if (fromSource)
            m_digests->add(piece);
        else
            m_digests->addToPartOnly(piece);
        done += piece;
    }
    return true;
}

bool PartWriter::close(OperationResult& result) {
    const std::string partPath = m_part.path();
    if (const int error = closePart(); error != 0) {
        failWith(result, partPath, error);
        return false;
    }
    if (m_digests)
        m_digests->endPart();
    return true;
}
