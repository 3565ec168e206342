/*
 * Creates each part, fills it and closes it, keeping the file identity of every part closed
 * without error. A part is filled either by the ChunkCopier straight from the source descriptor
 * (fill) or from a caller's buffer (write, then close). When a ByteRing is set, both ways pass the
 * bytes to it, and endFile marks where each part ends. The overwrite question is asked at most
 * once per writer: after the first yes, every later existing file is overwritten without asking.
 * Per part the order is create, then fill, or writes followed by close.
 */
#include "engine/split/PartWriter.h"

#include "engine/operation/OperationErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

PartWriter::PartWriter(const FileHandle& source, const InputGuard& guard, OperationHost& host)
    : m_source(source)
    , m_guard(guard)
    , m_host(host)
    , m_copier(host) {}

// A lane failure with no path, or one marked as reading, is reported as a read failure of its path
// or else of the source; any other is a write failure of its path.
void failInRing(OperationResult& result, const LaneFailure& failure, const std::string& sourcePath) {
    if (failure.path.empty() || failure.reading)
        failReading(result, failure.path.empty() ? sourcePath : failure.path, failure.error);
    else
        failWith(result, failure.path, failure.error);
}

// The direct writes and the copier share the ring; null turns ring use off for both.
void PartWriter::setRing(ByteRing* ring) {
    m_ring = ring;
    m_copier.setRing(ring);
}

// Without a ring there is nothing to end; otherwise false from endFile means a lane failed.
bool PartWriter::endPartInRing(OperationResult& result) {
    if (!m_ring || m_ring->endFile())
        return true;
    failInRing(result, m_ring->failure(), m_source.path());
    return false;
}

bool PartWriter::askToOverwrite(const std::string& path, OperationResult& result) {
    if (!m_host.confirmOverwrite(path)) {
        result.outcome = OperationOutcome::Declined;
        return false;
    }
    // Only a yes clears the flag; a no sets Declined and leaves the flag set.
    m_askBeforeOverwriting = false;
    return true;
}

// fstat runs before close so the identity is that of the part just written. The handle is closed
// even when fstat failed, and a close error wins over an fstat error. Only a part whose fstat and
// close both succeeded is appended to m_closedParts.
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
    // No question is asked once a yes was given, or when access finds no file at the path.
    return !m_askBeforeOverwriting || ::access(path.c_str(), F_OK) != 0 || askToOverwrite(path, result);
}

bool PartWriter::create(const std::string& path, OperationResult& result) {
    OutputOpening opening;
    if (m_askBeforeOverwriting) {
        // Creating the part only if new tells in the same call whether it exists: one call less
        // per part for a split into thousands of small parts.
        opening = openOutput(path, m_guard, m_part, &m_written, OutputCreation::NewOnly);
        // EEXIST from the new-only opening is the existence check; after a yes, the part is opened
        // again without NewOnly.
        if (opening.systemError == EEXIST) {
            if (!askToOverwrite(path, result))
                return false;
            opening = openOutput(path, m_guard, m_part, &m_written);
        }
    } else {
        opening = openOutput(path, m_guard, m_part, &m_written);
    }
    // Both opening paths reach these checks, so a yes to overwrite still refuses a path that is
    // the source or a part written earlier.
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
    // m_written is passed to every later openOutput, which reports a match through sameAsWritten.
    m_written.replaceInput(path, opening.status);
    return true;
}

bool PartWriter::fill(std::optional<std::int64_t> limit, OperationResult& result, bool& reachedEnd) {
    const ChunkCopier::Result copy = m_copier.copy(m_source.fd(), m_part.fd(), limit);
    reachedEnd = copy.reachedEnd;
    // The read that finds the end counts one byte, so a whole copy ends the counter at the source
    // size + 1.
    if (copy.reachedEnd)
        m_host.byteCounter().fetch_add(1, std::memory_order_relaxed);
    const std::string partPath = m_part.path();
    // The part is closed before any error is looked at, so no error leaves its handle open.
    const int closeError = closePart();
    if (copy.readError != 0) {
        failReading(result, m_source.path(), copy.readError);
        return false;
    }
    if (copy.laneFailure.error != 0) {
        failInRing(result, copy.laneFailure, m_source.path());
        return false;
    }
    if (copy.writeError != 0 || closeError != 0) {
        failWith(result, partPath, copy.writeError != 0 ? copy.writeError : closeError);
        return false;
    }
    // A stop is checked after the errors, so a failure that happened before the stop is the one
    // reported.
    if (copy.stopped) {
        result.outcome = OperationOutcome::Stopped;
        return false;
    }
    return endPartInRing(result);
}

bool PartWriter::write(const char* data, std::size_t size, bool fromSource, OperationResult& result) {
    const int error =
        writeAll(m_part.fd(), data, static_cast<std::int64_t>(size), [this] { return m_host.stopRequested(); });
    if (error != 0) {
        // writeAll's stop callback ends the write with EINTR, which is taken as a stop rather than
        // a failure.
        if (error == EINTR)
            result.outcome = OperationOutcome::Stopped;
        else
            failWith(result, m_part.path(), error);
        return false;
    }
    // The bytes are in the line split's buffer, which goes on to the next lines: the ring takes a
    // copy.
    if (m_ring && !m_ring->put(data, size, fromSource)) {
        failInRing(result, m_ring->failure(), m_source.path());
        return false;
    }
    return true;
}

bool PartWriter::close(OperationResult& result) {
    const std::string partPath = m_part.path();
    // The path is taken before closePart, which closes the handle it belongs to.
    if (const int error = closePart(); error != 0) {
        failWith(result, partPath, error);
        return false;
    }
    return endPartInRing(result);
}
