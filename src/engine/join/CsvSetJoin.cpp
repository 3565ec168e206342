#include "engine/join/CsvSetJoin.h"

#include "engine/integrity/JoinVerification.h"
#include "engine/integrity/Sha256.h"
#include "engine/io/Buffers.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"
#include "engine/io/PendingFile.h"
#include "engine/io/RegularFile.h"
#include "engine/join/CsvSetDeletion.h"
#include "engine/join/JoinRecovery.h"
#include "engine/join/JoinResume.h"
#include "engine/operation/OperationErrors.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

    // Each part as it was opened, in the set's order.
    const std::vector<struct stat>& opened() const { return m_opened; }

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
            failReading(result, path, statError != 0 ? statError : notRegularFileError(status.st_mode));
            return false;
        }
        FileHandle part;
        if (const int error = openForReading(path, part); error != 0) {
            failReading(result, path, error);
            return false;
        }
        if (::fstat(part.fd(), &m_opened.emplace_back()) != 0) {
            failReading(result, path, errno);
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
    std::vector<struct stat> m_opened;
};

// Puts every file of the set into the guard; false when a stop came first (a long list of parts
// takes its time).
bool guardTheInputs(const CsvSet& set, OperationHost& host, InputGuard& guard) {
    const auto guardOne = [&guard](const std::string& input) {
        struct stat status {};
        if (::stat(input.c_str(), &status) == 0)
            guard.addInput(input, status);
    };
    guardOne(set.checksumPath);
    for (const ChecksumEntry& part : set.parts) {
        if (host.stopRequested())
            return false;
        guardOne(set.folder + part.fileName);
    }
    return true;
}

// The output may be none of the set's files as they are now; false (with `result` telling why)
// ends the join.
bool outputIsNoInput(const CsvSet& set, const CsvJoinRequest& request, const struct stat& descriptorStatus,
                     OperationHost& host, JoinResult& result) {
    InputGuard guard;
    if (!guardTheInputs(set, host, guard)) {
        result.outcome = OperationOutcome::Stopped;
        return false;
    }
    if (const std::string* input =
            request.outputDescriptor ? guard.inputSameAs(descriptorStatus) : guard.inputSameAs(request.outputPath)) {
        refuseAsInput(result, request.outputPath, *input);
        return false;
    }
    return true;
}

// Lost or damaged parts are rebuilt first where the set's recovery files lie beside them; the copy
// then holds every part against the checksum file as always. False ends the join.
bool rebuildFromRecoveryFiles(const CsvSet& set, OperationHost& host, JoinResult& result) {
    const JoinChecksumsLoading loading = loadJoinChecksums(set.checksumPath, set.folder + set.original.fileName);
    if (loading.systemError != 0) {
        failReading(result, set.checksumPath, loading.systemError);
        return false;
    }
    result.recovery =
        rebuildLostParts(set.folder, set.original.fileName, loading.checksums ? &*loading.checksums : nullptr, host);
    return joinGoesOnAfter(result.recovery, result);
}

void refuseResume(JoinResult& result, const std::string& outputPath, ResumeProblem problem, const std::string& path) {
    result.outcome = OperationOutcome::Refused;
    result.error = {OperationError::Kind::NotResumable, outputPath, joinJournalPath(outputPath), 0};
    result.resume.problem = problem;
    result.resume.problemPath = path;
}

// A journal beside the output: true when it decided the join (finished or refused it).
bool decidedByJournal(const CsvSet& set, const CsvJoinRequest& request, OperationHost& host, JoinResult& result) {
    ResumeCheck check = checkResume(csvPartPaths(set), request.outputPath);
    result.resume.deletedEarlier = check.deletedParts;
    if (check.problem == ResumeProblem::JournalFailed) {
        failWith(result, check.problemPath.empty() ? joinJournalPath(request.outputPath) : check.problemPath,
                 check.systemError);
        return true;
    }
    if (check.problem != ResumeProblem::None) {
        refuseResume(result, request.outputPath, check.problem, check.problemPath);
        return true;
    }
    if (!check.point)
        return false;
    if (check.point->complete()) {
        finishCsvPartDeletion(set, check.point->journal, request, host, result);
        return true;
    }
    // The parts go only once the output is complete: a journal that says otherwise is no such join's.
    if (!check.deletedParts.empty()) {
        refuseResume(result, request.outputPath, ResumeProblem::OutputChanged, {});
        return true;
    }
    return false; // cut short before it recorded anything: the join starts afresh
}

// Writes a new file that takes the output's name once every part and the whole matched; then the
// parts go when asked.
void joinIntoFile(const CsvSet& set, const CsvJoinRequest& request, OperationHost& host, JoinResult& result) {
    PendingFile output;
    if (const int error = output.create(request.outputPath); error != 0) {
        failWith(result, request.outputPath, error);
        return;
    }
    CsvPartCopy copy(set, output.fd(), request.outputPath, host);
    if (!copy.run(result))
        return;
    int error = retryOnInterrupt([&] { return ::fsync(output.fd()); }) == 0 ? 0 : errno;
    if (error == 0)
        error = output.putInPlace();
    if (error != 0) {
        failWith(result, request.outputPath, error);
        return;
    }
    result.verification.verified = true;
    if (request.deleteParts)
        deleteJoinedCsvParts(set, copy.opened(), output.handle(), request.outputPath, result);
    if (const int closeError = output.close(); closeError != 0 && result.outcome == OperationOutcome::Completed)
        failWith(result, request.outputPath, closeError);
}

// Standard output gets the bytes as they come; the verdict comes at the end.
void joinIntoDescriptor(const CsvSet& set, const CsvJoinRequest& request, OperationHost& host, JoinResult& result) {
    if (CsvPartCopy(set, *request.outputDescriptor, request.outputPath, host).run(result))
        result.verification.verified = true;
}

} // namespace

JoinResult joinCsvSet(const CsvSet& set, const CsvJoinRequest& request, OperationHost& host) {
    JoinResult result;
    result.outputPath = request.outputPath;
    result.deletion.requested = request.deleteParts;
    result.verification.checksumPath = set.checksumPath;
    if (request.outputDescriptor && request.deleteParts) {
        refuseRequest(result);
        return result;
    }
    struct stat descriptorStatus {};
    if (request.outputDescriptor && ::fstat(*request.outputDescriptor, &descriptorStatus) != 0) {
        failWith(result, request.outputPath, errno);
        return result;
    }
    if (!outputIsNoInput(set, request, descriptorStatus, host, result))
        return result;
    if (!request.outputDescriptor && decidedByJournal(set, request, host, result))
        return result;
    // A part rebuilt is a new file: the output is held against it too.
    if (!rebuildFromRecoveryFiles(set, host, result) ||
        (result.recovery.status == SetRepair::Status::Repaired &&
         !outputIsNoInput(set, request, descriptorStatus, host, result)))
        return result;
    host.byteCounter().store(0);
    host.currentFile(fileNameOf(request.outputPath));
    if (request.outputDescriptor)
        joinIntoDescriptor(set, request, host, result);
    else
        joinIntoFile(set, request, host, result);
    result.verification.outputDamaged =
        result.error.kind == OperationError::Kind::ChecksumMismatch && result.error.path == request.outputPath;
    return result;
}
