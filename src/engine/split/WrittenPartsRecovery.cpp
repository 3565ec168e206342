/*
 * Builds a split's recovery set from its parts once they are written. The constructor keeps only
 * parts with bytes. plan() checks the set's limits, opens the folder once and hashes each part's
 * first bytes with MD5 to create the set writer. write() then streams every part in order through
 * a ByteRing into the writer's lanes and finishes the set. Every part is opened through openPart,
 * relative to the folder handle plan() opened, so plan() must come first.
 */
#include "engine/split/WrittenPartsRecovery.h"

#include "engine/integrity/Md5.h"
#include "engine/io/Buffers.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PositionedIo.h"
#include "engine/operation/OperationErrors.h"
#include "engine/recovery/RecoveryPackets.h"
#include "engine/split/PartWriter.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Not an errno: the part is no longer the one written.
constexpr int PartChanged = -1;

} // namespace

WrittenPartsRecovery::WrittenPartsRecovery(std::string folder, std::string setName, std::vector<WrittenPart> parts,
                                           const RecoveryAmount& amount)
    : m_folder(std::move(folder))
    , m_setName(std::move(setName))
    , m_amount(amount) {
    // From here on, an index is a position in m_inSet: parts of sizes 10, 0 and 5 give two
    // entries, and index 1 is the third part.
    for (WrittenPart& part : parts) {
        if (part.identity.size > 0)
            m_inSet.push_back(std::move(part));
    }
}

WrittenPartsRecovery::~WrittenPartsRecovery() = default;

int WrittenPartsRecovery::openPart(std::size_t index, FileHandle& file) const {
    const WrittenPart& part = m_inSet[index];
    const FolderFileOpening opening = openRegularFileIn(m_folderHandle.fd(), part.name, file);
    if (opening.systemError != 0)
        return opening.systemError;
    // A failed open gives its errno. An open that works but finds a non-regular file or another
    // identity gives PartChanged, which is negative and so cannot be mistaken for an errno.
    return opening.regular && opening.identity == part.identity ? 0 : PartChanged;
}

void WrittenPartsRecovery::failOn(std::size_t index, int error, OperationResult& result) const {
    const std::string path = m_folder + m_inSet[index].name;
    if (error == PartChanged) {
        result.outcome = OperationOutcome::Failed;
        result.error = {OperationError::Kind::WrittenPartDiffers, path, {}, 0};
    } else {
        failWith(result, path, error);
    }
}

bool WrittenPartsRecovery::plan(OperationResult& result) {
    // An empty set creates no writer, so fileNames() is then empty and write() does nothing.
    if (m_inSet.empty())
        return true;
    const std::string indexPath = m_folder + RecoveryPackets::indexFileName(m_setName);
    // Only after the copy is the number of parts known; a set holds so many slices at most.
    if (static_cast<std::int64_t>(m_inSet.size()) > MostRecoverySlices || !m_amount.fitsTheFormat()) {
        failWith(result, indexPath, ERANGE);
        return false;
    }
    // Kept open in m_folderHandle; every later openPart opens a part by name relative to it.
    const int folderFd = retryOnInterrupt([&] { return ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) {
        failWith(result, m_folder, errno);
        return false;
    }
    m_folderHandle = FileHandle(folderFd, m_folder);
    std::vector<RecoveryInputFile> files;
    std::vector<char> head(RecoveryPackets::Hash16kSize);
    for (std::size_t index = 0; index < m_inSet.size(); ++index) {
        const WrittenPart& part = m_inSet[index];
        FileHandle file;
        int error = openPart(index, file);
        // At most Hash16kSize bytes: a shorter part is hashed whole, a longer one only over its
        // first Hash16kSize.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(part.identity.size, RecoveryPackets::Hash16kSize));
        if (error == 0)
            error = readAt(file.fd(), head.data(), wanted, 0);
        if (error != 0) {
            failOn(index, error, result);
            return false;
        }
        // `files` follows m_inSet's order, so the writer's file number is the m_inSet index that
        // readBack and streamPart use.
        files.push_back({part.name, part.identity.size, Md5::of(head.data(), wanted)});
    }
    RecoverySetWriter::FileReadBack readBack;
    // With a percent of 0 the writer gets an empty read-back callback.
    if (m_amount.percent > 0)
        readBack = [this](std::size_t file, std::int64_t offset, char* bytes, std::size_t size) {
            return this->readBack(file, offset, bytes, size);
        };
    m_writer = splitRecoveryWriter(m_folder, m_setName, std::move(files), m_amount, std::move(readBack));
    return true;
}

std::vector<std::string> WrittenPartsRecovery::fileNames() const {
    return m_writer ? m_writer->fileNames() : std::vector<std::string>{};
}

LaneFailure WrittenPartsRecovery::readBack(std::size_t index, std::int64_t offset, char* bytes, std::size_t size) {
    const std::string path = m_folder + m_inSet[index].name;
    // A part is reopened only when the writer asks for a different one, and the previous one is
    // closed first.
    if (!m_readBackPart.isOpen() || m_readBackIndex != index) {
        static_cast<void>(m_readBackPart.close()); // only read from: its close loses nothing
        m_readBackIndex = index;
        // PartChanged is not an errno, so a changed part reaches the writer as EIO.
        if (const int error = openPart(index, m_readBackPart); error != 0)
            return {error == PartChanged ? EIO : error, path, true};
    }
    const int error = readAt(m_readBackPart.fd(), bytes, size, offset);
    return error == 0 ? LaneFailure{} : LaneFailure{error, path, true};
}

bool WrittenPartsRecovery::streamPart(std::size_t index, ByteRing& ring, OperationHost& host, OperationResult& result) {
    FileHandle file;
    if (const int error = openPart(index, file); error != 0) {
        failOn(index, error, result);
        return false;
    }
    const std::string path = m_folder + m_inSet[index].name;
    // Bytes read so far, checked against the size recorded at close. With 100 recorded, reads of
    // 60 and then 50 fail at the second read, before its bytes are filled into the ring.
    std::int64_t total = 0;
    for (;;) {
        if (host.stopRequested()) {
            result.outcome = OperationOutcome::Stopped;
            return false;
        }
        std::size_t room = 0;
        char* at = ring.room(room);
        // A null pointer for free space means the ring has failed, and the ring's own failure is
        // reported.
        if (!at) {
            failInRing(result, ring.failure(), path);
            return false;
        }
        const ssize_t got = retryOnInterrupt([&] { return ::read(file.fd(), at, room); });
        if (got < 0) {
            failOn(index, errno, result);
            return false;
        }
        if (got == 0)
            break;
        total += got;
        // More bytes than the part had when it was closed: it changed meanwhile.
        if (total > m_inSet[index].identity.size) {
            failOn(index, PartChanged, result);
            return false;
        }
        ring.fill(static_cast<std::size_t>(got));
    }
    // Fewer bytes than recorded also means the part changed.
    if (total != m_inSet[index].identity.size) {
        failOn(index, PartChanged, result);
        return false;
    }
    if (!ring.endFile()) {
        failInRing(result, ring.failure(), path);
        return false;
    }
    return true;
}

bool WrittenPartsRecovery::write(OperationHost& host, OperationResult& result) {
    if (!m_writer)
        return true;
    host.currentFile(RecoveryPackets::indexFileName(m_setName));
    if (const int error = m_writer->begin(); error != 0) {
        failWith(result, m_writer->failedPath(), error);
        return false;
    }
    {
        // The ring ends before the writer whose lanes it runs.
        ByteRing ring(m_writer->lanes());
        // Parts go in m_inSet order, the order in which plan() listed the writer's files.
        for (std::size_t index = 0; index < m_inSet.size(); ++index) {
            if (!streamPart(index, ring, host, result))
                return false;
        }
        if (const LaneFailure failure = ring.finish(); failure.error != 0) {
            // A failure the ring reports at its end is placed at the first part's path.
            failInRing(result, failure, m_folder + m_inSet.front().name);
            return false;
        }
    }
    return finishRecoverySet(*m_writer, host, result);
}

bool finishRecoverySet(RecoverySetWriter& writer, OperationHost& host, OperationResult& result) {
    // The writer polls the host's stop request through this callback. ECANCELED from finish is
    // taken as a stop, not as a failure.
    const int error = writer.finish([&host] { return host.stopRequested(); });
    if (error == ECANCELED) {
        result.outcome = OperationOutcome::Stopped;
        return false;
    }
    if (error != 0) {
        // The writer tells whether its error came from reading or from writing, and `result` is
        // filled by failReading or failWith to match.
        if (writer.failedReading())
            failReading(result, writer.failedPath(), error);
        else
            failWith(result, writer.failedPath(), error);
        return false;
    }
    return true;
}
