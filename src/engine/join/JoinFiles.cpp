#include "engine/join/JoinFiles.h"

#include "engine/integrity/ChecksumFormat.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/io/Buffers.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"
#include "engine/join/JoinRecovery.h"
#include "engine/join/JoinResume.h"
#include "engine/join/PartDeleter.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"
#include "engine/operation/OperationErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

std::vector<std::string> normalisedPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalised;
    for (const std::string& path : paths)
        normalised.push_back(normalisedPath(path));
    return normalised;
}

// The part numbers missing from 1 to the last part of each run among `paths`.
std::vector<PartGap> gapsAmong(const std::vector<std::string>& paths) {
    std::vector<RecognisedPart> parts;
    for (const std::string& path : paths) {
        if (const std::optional<std::int64_t> number = partNumberOf(fileNameOf(path)))
            parts.push_back({path, *number, lexicalPath(partSetPath(path)), 0});
    }
    return partGaps(parts);
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0; // a dangling link counts: writing would follow it
}

// For each entry, whether it may be deleted once copied: only the last entry naming a file, so
// that a file listed twice is still there for its second turn.
std::vector<bool> lastTurnOfEachFile(const std::vector<struct stat>& identities, const std::vector<bool>& exists) {
    std::vector<std::tuple<dev_t, ino_t, std::size_t>> turns;
    turns.reserve(identities.size());
    for (std::size_t index = 0; index < identities.size(); ++index) {
        if (exists[index])
            turns.emplace_back(identities[index].st_dev, identities[index].st_ino, index);
    }
    std::sort(turns.begin(), turns.end());
    std::vector<bool> isLast(identities.size(), false);
    for (std::size_t turn = 0; turn < turns.size(); ++turn) {
        const bool lastOfItsFile = turn + 1 == turns.size() ||
                                   std::get<0>(turns[turn]) != std::get<0>(turns[turn + 1]) ||
                                   std::get<1>(turns[turn]) != std::get<1>(turns[turn + 1]);
        if (lastOfItsFile)
            isLast[std::get<2>(turns[turn])] = true;
    }
    return isLast;
}

class Joiner {
public:
    Joiner(const JoinRequest& request, OperationHost& host, JoinResult& result)
        : m_request(request)
        , m_host(host)
        , m_result(result)
        , m_copier(host)
        , m_deleter(joinJournalPath(request.outputPath)) {}

    void run() {
        join();
        noteIncompleteOutput();
    }

private:
    void join() {
        m_result.deletion.requested = m_request.deleteParts;
        if (m_request.outputPath.empty() || (m_request.outputDescriptor && m_request.deleteParts)) {
            refuseRequest(m_result);
            return;
        }
        if (!takeChecksums() || !takeOverInterruptedJoin())
            return;
        // A resumed join's missing parts are its own deletions, nothing to rebuild.
        if (!m_resume && (!rebuildFromRecoveryFiles() || !leavesNoGapUnexcused()))
            return;
        if (m_resume && m_resume->complete()) {
            finishCompletedJoin();
            return;
        }
        prepareVerifier();
        const NewOutput newOutput = openNewOutputAtOnce();
        if (newOutput == NewOutput::JoinEnded)
            return;
        if (newOutput == NewOutput::NotTaken && (!lookAtParts() || !checkResumedOutputStart() || !openTheOutput()))
            return;
        m_host.byteCounter().store(0);
        m_copier.setWriteBehind(m_request.deleteParts);
        if (m_verifier)
            m_copier.setRing(&m_verifier->ring());
        for (std::size_t index = m_firstToCopy; index < m_parts.size(); ++index) {
            if (!appendPart(index))
                break;
        }
        if (m_result.outcome == OperationOutcome::Completed && m_verifier)
            checkTheWholeOutput();
        if (m_result.outcome == OperationOutcome::Completed)
            deletePendingParts(m_outputEnd);
        // A stop keeps the parts that are wholly in the output deleted, as a complete join does.
        else if (m_result.outcome == OperationOutcome::Stopped)
            deletePendingParts(std::nullopt);
        if (m_result.outcome == OperationOutcome::Completed && m_resume) {
            if (m_request.deleteParts)
                m_deleter.deleteLeftovers(m_resume->journal, m_request.outputPath, m_result);
            else
                PartDeleter::tellLeftovers(m_resume->journal, m_result);
        }
        // The journal goes only once the output holds every byte on the disk, and every part it
        // records as deleted is gone.
        const bool journalDone =
            m_result.outcome == OperationOutcome::Completed && (m_resume || m_deleter.hasJournal());
        if (journalDone && retryOnInterrupt([&] { return ::fsync(m_output.fd()); }) != 0)
            failWith(m_result, m_request.outputPath, errno);
        const int closeError = m_output.close();
        if (closeError != 0 && m_result.outcome != OperationOutcome::Failed)
            failWith(m_result, m_request.outputPath, closeError);
        if (m_result.outcome == OperationOutcome::Failed &&
            m_result.error.kind == OperationError::Kind::ChecksumMismatch)
            removeUnverifiedOutput();
        if (journalDone && m_result.outcome == OperationOutcome::Completed)
            removeJournalUnlessPartsLeft();
        if (m_result.outcome == OperationOutcome::Completed && !m_request.outputDescriptor)
            m_result.archive = archiveKindAtStartOf(m_request.outputPath, m_outputStatus);
    }

    // A join that ends early keeps what it wrote under the output's name: deleted parts live on only
    // there, the journal resumes into it, and a stopped or failed operation deletes nothing it
    // wrote. The user is told how little it holds, so that it is never taken for the original.
    void noteIncompleteOutput() {
        if (!m_outputTaken || m_result.outcome == OperationOutcome::Completed ||
            m_result.verification.unverifiedOutputRemoved || m_result.verification.outputDamaged)
            return;
        // Only while the name, links followed, shows the file written (a FIFO or a device holds nothing).
        struct stat now {};
        if (::stat(m_request.outputPath.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
            now.st_dev == m_outputStatus.st_dev && now.st_ino == m_outputStatus.st_ino)
            m_result.incompleteOutputBytes = now.st_size;
    }

    // Bytes that failed their check never stand under the output's name as if they were the
    // original: what this run wrote there goes, as long as it is still the file it wrote. Parts
    // deleted on the way live on only in it, with the journal that lets the join resume: then it
    // stays, and so does a resumed join's output.
    void removeUnverifiedOutput() {
        if (m_request.outputDescriptor || m_resume || m_deleter.hasJournal() || !m_result.deletion.deletedParts.empty())
            return;
        // A device or FIFO joined into is no file of ours to remove, whoever may write to it.
        struct stat now {};
        if (::lstat(m_request.outputPath.c_str(), &now) != 0 || !S_ISREG(now.st_mode) ||
            now.st_dev != m_outputStatus.st_dev || now.st_ino != m_outputStatus.st_ino)
            return;
        m_result.verification.unverifiedOutputRemoved = ::unlink(m_request.outputPath.c_str()) == 0;
    }

    void removeJournalUnlessPartsLeft() {
        const bool leftUnasked =
            std::any_of(m_result.deletion.partsLeft.begin(), m_result.deletion.partsLeft.end(),
                        [](const PartLeft& part) { return part.why == PartLeft::Why::NotAskedToDelete; });
        // A part the journal records as deleted that is still there must stay accounted for.
        if (PartDeleter::anyLeftByError(m_result) || leftUnasked) {
            m_result.deletion.journalKept = true;
            return;
        }
        if (const int error = m_deleter.removeJournal(); error != 0 && error != ENOENT)
            failWith(m_result, m_deleter.journalPath(), error);
    }

    // The join being repeated had completed: its output stays as it is; the parts it could not
    // delete go now when the delete option is on and they are still the files that were read.
    void finishCompletedJoin() {
        m_result.resume.alreadyComplete = true;
        m_result.resume.resumed = false;
        if (!m_request.deleteParts) {
            PartDeleter::tellLeftovers(m_resume->journal, m_result);
            m_result.deletion.journalKept = true;
            return;
        }
        m_deleter.deleteLeftovers(m_resume->journal, m_request.outputPath, m_result);
        removeJournalUnlessPartsLeft();
    }

    // The run a checksum file is read for: that of the first part with a number, else the one
    // the checksum file is named after.
    std::string runPath() const {
        for (const std::string& path : m_request.partPaths) {
            if (std::string setPath = partSetPath(path); !setPath.empty())
                return setPath;
        }
        return checksumFileOwner(*m_request.checksumPath);
    }

    // The checksum file names the set's members; the join's list comes from it unless the list
    // given is to be joined exactly.
    bool takeChecksums() {
        m_listed = m_request.partPaths;
        if (!m_request.checksumPath)
            return true;
        JoinChecksumsLoading loading = loadJoinChecksums(*m_request.checksumPath, runPath());
        if (!loading.checksums) {
            m_result.outcome = OperationOutcome::Refused;
            m_result.error = {
                OperationError::Kind::ChecksumFileUnusable, *m_request.checksumPath, {}, loading.systemError};
            return false;
        }
        m_checksums = std::move(loading.checksums);
        m_result.verification.checksumPath = m_checksums->checksumPath;
        if (!m_request.exactList && !m_checksums->partPaths.empty()) {
            if (!namesEveryPartGiven())
                return false;
            m_listed = m_checksums->partPaths;
            m_result.verification.leftOut = filesNotNamed(m_request.partPaths, *m_checksums);
        }
        return true;
    }

    // A checksum file lists members: one that does not name a part given describes another set,
    // and joining only what it names would leave that part out of the output.
    bool namesEveryPartGiven() {
        std::vector<std::string> given;
        std::copy_if(m_request.partPaths.begin(), m_request.partPaths.end(), std::back_inserter(given),
                     [](const std::string& path) { return partNumberOf(fileNameOf(path)).has_value(); });
        std::set<std::string> named;
        for (const std::string& part : m_checksums->partPaths)
            named.insert(lexicalPath(part));
        std::vector<std::string> notNamed;
        std::copy_if(given.begin(), given.end(), std::back_inserter(notNamed),
                     [&](const std::string& path) { return !named.contains(lexicalPath(path)); });
        if (notNamed.empty())
            return true;
        m_result.verification.namedParts = m_checksums->partPaths;
        m_result.verification.givenParts = std::move(given);
        m_result.verification.notNamed = std::move(notNamed);
        m_result.outcome = OperationOutcome::Refused;
        m_result.error = {OperationError::Kind::ChecksumSetDisagrees, {}, m_checksums->checksumPath, 0};
        return false;
    }

    // A part rebuilt where the list has a gap joins at its number: a join of a run is never short
    // of a part it could rebuild. Then a join checked against a checksum file needs every part
    // number from 1 to the last, whatever the file lists; without one, or with exactly the files
    // given, a gap the user accepted keeps the parts from deletion: the output is not the whole.
    bool leavesNoGapUnexcused() {
        if (!m_request.exactList)
            takeInRebuiltParts();
        std::vector<PartGap> gaps = gapsAmong(m_parts);
        if (gaps.empty())
            return true;
        if (!m_checksums || m_request.exactList) {
            m_outputWhole = false;
            return true;
        }
        m_result.verification.gaps = std::move(gaps);
        m_result.outcome = OperationOutcome::Refused;
        m_result.error = {OperationError::Kind::ChecksumSetDisagrees, {}, m_checksums->checksumPath, 0};
        return false;
    }

    void takeInRebuiltParts() {
        const std::string setPath = recoverySetPath();
        const std::string set = lexicalPath(setPath);
        for (const RecoveryRepair::Rebuilt& rebuilt : m_result.recovery.rebuilt) {
            const std::optional<std::int64_t> number = partNumberOf(rebuilt.name);
            const std::string path = folderPrefixOf(setPath) + rebuilt.name;
            if (!number || lexicalPath(partSetPath(path)) != set)
                continue;
            // Before the run's first part with a higher number, else after its last one.
            const std::string target = lexicalPath(path);
            std::optional<std::size_t> position;
            bool listed = false;
            bool placed = false;
            for (std::size_t index = 0; index < m_parts.size() && !listed; ++index) {
                listed = lexicalPath(m_parts[index]) == target;
                if (listed || placed || lexicalPath(partSetPath(m_parts[index])) != set)
                    continue;
                placed = partNumberOf(fileNameOf(m_parts[index])) > number;
                position = placed ? index : index + 1;
            }
            if (position && !listed)
                m_parts.insert(m_parts.begin() + static_cast<std::ptrdiff_t>(*position), path);
        }
    }

    // The run whose recovery files a join reads: the checksum file's, else the first part's.
    std::string recoverySetPath() const {
        if (m_checksums)
            return runPath();
        return m_parts.empty() ? std::string() : partSetPath(m_parts.front());
    }

    bool rebuildFromRecoveryFiles() {
        const std::string setPath = recoverySetPath();
        if (setPath.empty())
            return true;
        m_result.recovery =
            rebuildLostParts(folderOf(setPath), fileNameOf(setPath), m_checksums ? &*m_checksums : nullptr, m_host);
        return joinGoesOnAfter(m_result.recovery, m_result) &&
               (m_checksums || m_request.exactList || takeRebuiltIntoRun());
    }

    // Without a checksum file the run is the parts there and those just rebuilt; it must hold
    // every number from 1 to its last, or nothing is joined.
    bool takeRebuiltIntoRun() {
        const bool numbered = !m_parts.empty() && std::all_of(m_parts.begin(), m_parts.end(), [&](const auto& path) {
            return partSetPath(path) == partSetPath(m_parts.front());
        });
        if (!numbered)
            return true;
        const std::string prefix = folderPrefixOf(m_parts.front());
        const auto number = [](const std::string& path) { return partNumberOf(fileNameOf(path)).value_or(0); };
        for (const RecoveryRepair::Rebuilt& rebuilt : m_result.recovery.rebuilt) {
            const std::string path = prefix + rebuilt.name;
            if (std::find(m_parts.begin(), m_parts.end(), path) != m_parts.end())
                continue;
            const auto after = std::find_if(m_parts.begin(), m_parts.end(),
                                            [&](const std::string& part) { return number(part) > number(path); });
            m_parts.insert(after, path);
        }
        if (!m_request.gapsForRecovery)
            return true;
        const std::string setPath = partSetPath(m_parts.front());
        std::int64_t expected = 1;
        for (const std::string& path : m_parts) {
            for (; expected < number(path); ++expected)
                m_result.verification.checksumMissing.push_back(setPath + PartExtension(expected));
            expected = std::max(expected, number(path) + 1);
        }
        if (m_result.verification.checksumMissing.empty())
            return true;
        m_result.outcome = OperationOutcome::Refused;
        m_result.error = {OperationError::Kind::RecoveryFailed, m_result.recovery.path, {}, 0};
        return false;
    }

    // Each part of the join is checked against what the checksum file says of its name; the
    // output only when the join is the set the checksum file describes.
    void prepareVerifier() {
        if (!m_checksums)
            return;
        std::vector<std::vector<std::string>> expected;
        for (const std::string& part : m_parts)
            expected.push_back(m_checksums->digestsOf(part));
        const bool wholeSet =
            !m_request.exactList ||
            (!m_checksums->partPaths.empty() && normalisedPaths(m_parts) == normalisedPaths(m_checksums->partPaths));
        m_verifier = wholeSet ? std::make_unique<JoinVerifier>(m_checksums->kind, std::move(expected),
                                                               m_checksums->originalDigests, m_checksums->originalSize)
                              : std::make_unique<JoinVerifier>(m_checksums->kind, std::move(expected),
                                                               std::vector<std::string>{});
    }

    void failChecksum(const std::string& path) {
        m_result.outcome = OperationOutcome::Failed;
        m_result.error = {OperationError::Kind::ChecksumMismatch, path, m_checksums->checksumPath, 0};
    }

    void checkTheWholeOutput() {
        if (!m_verifier->checksWhole()) {
            m_result.verification.partsVerified = m_verifier->checksAnyPart();
            m_result.verification.noOriginalLine = m_checksums->originalDigests.empty();
            return;
        }
        if (m_verifier->wholeMatches(m_outputEnd)) {
            m_result.verification.verified = true;
            return;
        }
        failChecksum(m_request.outputPath);
        m_result.verification.outputDamaged = true;
    }

    void refuseResume(ResumeProblem problem, const std::string& path) {
        m_result.outcome = OperationOutcome::Refused;
        m_result.error = {OperationError::Kind::NotResumable, m_request.outputPath, m_deleter.journalPath(), 0};
        m_result.resume.problem = problem;
        m_result.resume.problemPath = path;
    }

    // A resumed join with checksums: the deleted parts' bytes in the output are checked first.
    bool checkResumedOutputStart() {
        if (!m_resume || !m_verifier)
            return true;
        std::vector<std::int64_t> ends;
        std::int64_t expectedStart = 0;
        for (std::size_t index = 0; index < m_firstToCopy; ++index) {
            const JoinJournal::Part& part = m_resume->journal.parts[index];
            if (!part.deleted || part.outputStart != expectedStart) {
                refuseResume(ResumeProblem::OutputChanged, {});
                return false;
            }
            ends.push_back(part.outputEnd);
            expectedStart = part.outputEnd;
        }
        FileHandle output;
        int error = openForReading(m_request.outputPath, output);
        const std::optional<std::size_t> damaged =
            error != 0 ? std::optional<std::size_t>(0) : m_verifier->checkOutputStart(output.fd(), ends, error);
        if (damaged) {
            refuseResume(ResumeProblem::DeletedPartDamaged, m_parts[*damaged]);
            return false;
        }
        return true;
    }

    // A journal beside the output: the join goes on where the interrupted one ended, or is refused.
    bool takeOverInterruptedJoin() {
        if (m_request.outputDescriptor) {
            m_parts = m_listed;
            return true;
        }
        ResumeCheck check = checkResume(m_listed, m_request.outputPath);
        if (check.problem == ResumeProblem::JournalFailed) {
            failWith(m_result, check.problemPath.empty() ? m_deleter.journalPath() : check.problemPath,
                     check.systemError);
            return false;
        }
        if (check.problem != ResumeProblem::None) {
            refuseResume(check.problem, check.problemPath);
            m_result.resume.deletedEarlier = check.deletedParts;
            return false;
        }
        if (!check.point) {
            m_parts = m_listed;
            return true;
        }
        m_resume = std::move(check.point);
        m_result.resume.resumed = true;
        m_result.resume.deletedEarlier = check.deletedParts;
        m_firstToCopy = m_resume->firstToCopy;
        for (const JoinJournal::Part& part : m_resume->journal.parts)
            m_parts.push_back(part.path);
        if (const int error = m_deleter.continueJournal(); error != 0) {
            failWith(m_result, m_deleter.journalPath(), error);
            return false;
        }
        return true;
    }

    // Every part the checksum file names is there, or was deleted by the join being resumed.
    bool checksumPartsArePresent() {
        for (std::size_t index = m_firstToCopy; index < m_parts.size(); ++index) {
            struct stat status {};
            if (deletedEarlier(index) || ::stat(m_parts[index].c_str(), &status) == 0)
                continue;
            // Only a part that is not there is missing; one that cannot be looked at is an error.
            if (errno != ENOENT) {
                failReading(m_result, m_parts[index], errno);
                return false;
            }
            m_result.verification.checksumMissing.push_back(m_parts[index]);
        }
        if (m_result.verification.checksumMissing.empty())
            return true;
        m_result.outcome = OperationOutcome::Refused;
        m_result.error = {OperationError::Kind::ChecksumPartsMissing, {}, m_checksums->checksumPath, 0};
        return false;
    }

    bool deletedEarlier(std::size_t index) const { return m_resume && m_resume->journal.parts[index].deleted; }

    // A join that deletes nothing into a file that does not exist yet needs no look at every part
    // first: a file it creates itself cannot be one of them, and appendPart catches a part that is
    // a link to it. NotTaken leaves it to lookAtParts and openTheOutput, nothing written. Saves a
    // look-up per part of a large set.
    enum class NewOutput { Opened, JoinEnded, NotTaken };
    NewOutput openNewOutputAtOnce() {
        struct stat outputStatus {};
        if (m_request.deleteParts || m_resume || m_request.outputDescriptor ||
            ::lstat(m_request.outputPath.c_str(), &outputStatus) == 0 || errno != ENOENT)
            return NewOutput::NotTaken;
        if ((m_verifier && !checksumPartsArePresent()) || !aPartToCopyIsThere() || !noMissingPartIsTheOutput())
            return NewOutput::JoinEnded;
        const OutputOpening opening =
            openOutput(m_request.outputPath, m_guard, m_output, nullptr, OutputCreation::NewOnly);
        if (opening.systemError == EEXIST)
            return NewOutput::NotTaken;
        if (opening.systemError != 0) {
            failWith(m_result, m_request.outputPath, opening.systemError);
            return NewOutput::JoinEnded;
        }
        m_outputStatus = opening.status;
        m_outputTaken = true;
        return NewOutput::Opened;
    }

    // With no part there, a join would only empty the output; false ends the join.
    bool aPartToCopyIsThere() {
        for (std::size_t index = m_firstToCopy; index < m_parts.size(); ++index) {
            struct stat status {};
            if (::stat(m_parts[index].c_str(), &status) == 0)
                return true;
            if (errno != ENOENT) {
                failReading(m_result, m_parts[index], errno);
                return false;
            }
        }
        if (m_parts.empty())
            return true;
        failReading(m_result, m_parts[m_firstToCopy], ENOENT);
        return false;
    }

    // The output would appear as a part that is not there yet and be read while it is written.
    bool noMissingPartIsTheOutput() {
        const std::string outputName = fileNameOf(m_request.outputPath);
        const std::string output = normalisedPath(m_request.outputPath);
        for (const std::string& path : m_parts) {
            if (path.ends_with(outputName) && normalisedPath(path) == output) {
                refuseAsInput(m_result, m_request.outputPath, path);
                return false;
            }
        }
        return true;
    }

    // Records every part's identity before anything is written; false when the output is one, or
    // when a part is missing under the delete option.
    bool lookAtParts() {
        const std::size_t count = m_parts.size();
        m_identities.assign(count, {});
        std::vector<bool> exists(count, false);
        const std::string output = normalisedPath(m_request.outputPath);
        if (m_verifier && !checksumPartsArePresent())
            return false;
        for (std::size_t index = 0; index < count; ++index) {
            const std::string& path = m_parts[index];
            exists[index] = ::stat(path.c_str(), &m_identities[index]) == 0;
            if (exists[index]) {
                m_guard.addInput(path, m_identities[index]);
                continue;
            }
            // A part that cannot be looked at is no missing part: it may be there, and the output too.
            if (errno != ENOENT) {
                failReading(m_result, path, errno);
                return false;
            }
            // The output would appear as this part and be read while it is written.
            if (normalisedPath(path) == output) {
                refuseAsInput(m_result, m_request.outputPath, path);
                return false;
            }
            // Skipping would leave a hole before parts that are then deleted.
            if (m_request.deleteParts && index >= m_firstToCopy && !deletedEarlier(index)) {
                failReading(m_result, path, ENOENT);
                return false;
            }
        }
        // With no part there, a join would only empty the output; an earlier file of that name stays.
        const bool nothingToCopy =
            std::find(exists.begin() + static_cast<std::ptrdiff_t>(m_firstToCopy), exists.end(), true) == exists.end();
        if (!m_resume && nothingToCopy && count > 0) {
            failReading(m_result, m_parts[m_firstToCopy], ENOENT);
            return false;
        }
        m_lastTurn = lastTurnOfEachFile(m_identities, exists);
        // The checksum file the join is checked against is an input too: writing over it would
        // leave the join checked against bytes that are gone.
        if (struct stat status{}; m_checksums && ::stat(m_checksums->checksumPath.c_str(), &status) == 0)
            m_guard.addInput(m_checksums->checksumPath, status);
        if (m_request.outputDescriptor)
            return true; // checked once it is taken over
        if (const std::string* input = m_guard.inputSameAs(m_request.outputPath)) {
            refuseAsInput(m_result, m_request.outputPath, *input);
            return false;
        }
        return true;
    }

    bool openTheOutput() {
        if (m_resume)
            return openTheOutputToResume();
        if (m_request.outputDescriptor)
            return takeOverTheOutput(*m_request.outputDescriptor);
        const OutputOpening opening = openOutput(m_request.outputPath, m_guard, m_output);
        if (opening.sameAsInput)
            refuseAsInput(m_result, m_request.outputPath, *opening.sameAsInput);
        else if (opening.systemError != 0)
            failWith(m_result, m_request.outputPath, opening.systemError);
        m_outputTaken = m_output.isOpen();
        if (m_output.isOpen() && ::fstat(m_output.fd(), &m_outputStatus) != 0) {
            failWith(m_result, m_request.outputPath, errno);
            return false;
        }
        return m_output.isOpen();
    }

    // Standard output redirected into a part would be read while it is written.
    bool takeOverTheOutput(int fd) {
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0 || ::fstat(copy, &m_outputStatus) != 0) {
            failWith(m_result, m_request.outputPath, errno);
            if (copy >= 0)
                ::close(copy);
            return false;
        }
        m_output = FileHandle(copy, m_request.outputPath);
        if (const std::string* input = m_guard.inputSameAs(m_outputStatus)) {
            refuseAsInput(m_result, m_request.outputPath, *input);
            return false;
        }
        return true;
    }

    // The output keeps its first bytes, the parts the interrupted join got to; what it holds after
    // them comes from parts that are still there and is written again.
    bool openTheOutputToResume() {
        const int fd =
            retryOnInterrupt([&] { return ::open(m_request.outputPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW); });
        if (fd < 0) {
            failWith(m_result, m_request.outputPath, errno);
            return false;
        }
        m_output = FileHandle(fd, m_request.outputPath);
        const JoinJournal& journal = m_resume->journal;
        if (::fstat(fd, &m_outputStatus) != 0) {
            failWith(m_result, m_request.outputPath, errno);
            return false;
        }
        if (m_outputStatus.st_dev != journal.outputDevice || m_outputStatus.st_ino != journal.outputInode ||
            m_outputStatus.st_size < m_resume->bytesKept) {
            refuseResume(ResumeProblem::OutputChanged, {});
            return false;
        }
        if ((m_outputStatus.st_size > m_resume->bytesKept &&
             retryOnInterrupt([&] { return ::ftruncate(fd, m_resume->bytesKept); }) != 0) ||
            ::lseek(fd, m_resume->bytesKept, SEEK_SET) < 0) {
            failWith(m_result, m_request.outputPath, errno);
            return false;
        }
        m_outputEnd = m_resume->bytesKept;
        m_outputTaken = true;
        return true;
    }

    // The journal written before the first deletion: every part as it was looked at.
    JoinJournal journalContent() const { return newJoinJournal(m_outputStatus, m_parts, m_identities); }

    // A part that did not exist before the output was created may be the output itself (a link).
    bool isTheOutput(const struct stat& part) const {
        return part.st_dev == m_outputStatus.st_dev && part.st_ino == m_outputStatus.st_ino;
    }

    // False ends the join.
    bool appendPart(std::size_t index) {
        const std::string& path = m_parts[index];
        if (m_host.stopRequested()) {
            m_result.outcome = OperationOutcome::Stopped;
            return false;
        }
        FileHandle part;
        int error = openForReading(path, part, ReadAhead::Undecided);
        // Opening a FIFO waits for its writer; a signal that stops us may end the wait.
        while (error == EINTR) {
            if (m_host.stopRequested()) {
                m_result.outcome = OperationOutcome::Stopped;
                return false;
            }
            error = openForReading(path, part, ReadAhead::Undecided);
        }
        if (error != 0) {
            // Under the delete option or a checksum file, a hole in the output is never accepted.
            if (error != ENOENT || m_request.deleteParts || m_verifier) {
                failReading(m_result, path, error);
                return false;
            }
            m_host.currentFile(fileNameOf(path));
            m_host.partMissing(path);
            m_result.missingParts.push_back(path);
            return true;
        }
        struct stat opened {};
        if (::fstat(part.fd(), &opened) != 0) {
            failReading(m_result, path, errno);
            return false;
        }
        if (isTheOutput(opened)) {
            m_result.outcome = OperationOutcome::Failed;
            m_result.error = {OperationError::Kind::OutputIsInput, m_request.outputPath, path, 0};
            return false;
        }
        // Many small parts are each read in one go; a read-ahead hint would only cost a call each.
        if (opened.st_size >= static_cast<off_t>(ChunkSize))
            posix_fadvise(part.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
        const std::int64_t start = m_outputEnd;
        const std::optional<std::int64_t> reportedSize =
            S_ISREG(opened.st_mode) ? std::optional<std::int64_t>(opened.st_size) : std::nullopt;
        const ChunkCopier::Result copy = m_copier.copy(part.fd(), m_output.fd(), std::nullopt, reportedSize);
        m_outputEnd += copy.copied;
        if (copy.reachedEnd)
            m_host.byteCounter().fetch_add(1, std::memory_order_relaxed);
        static_cast<void>(part.close()); // read only: nothing of ours can be lost by a failed close
        // The digests' lanes fail only when memory runs out, on the way from the part.
        if (const int readError = copy.readError != 0 ? copy.readError : copy.laneFailure.error; readError != 0) {
            failReading(m_result, path, readError);
            return false;
        }
        if (copy.writeError != 0) {
            failWith(m_result, m_request.outputPath, copy.writeError);
            return false;
        }
        if (copy.stopped) {
            m_result.outcome = OperationOutcome::Stopped;
            return false;
        }
        if (m_verifier && !m_verifier->partMatches(index)) {
            failChecksum(path);
            return false;
        }
        if (m_request.deleteParts && m_lastTurn[index]) {
            if (!m_outputWhole) {
                m_result.deletion.partsLeft.push_back({path, PartLeft::Why::OutputNotWhole, 0});
                return true;
            }
            if (!S_ISREG(opened.st_mode)) {
                m_result.deletion.partsLeft.push_back({path, PartLeft::Why::NotRegularFile, 0});
                return true;
            }
            m_deleter.add({index, path, opened, start, m_outputEnd});
            // Parts that no line checks go only once the whole output has matched.
            const bool wholeCheckDecides = m_verifier && m_verifier->checksWhole() && !m_verifier->checksAnyPart();
            if (m_deleter.pendingBytes() >= m_request.syncEvery && !wholeCheckDecides)
                return deletePendingParts();
        }
        return true;
    }

    // Parts go only once their bytes are on the disk. One sync serves many small parts. With
    // `completeLength`, the journal says the output is complete before the last ones go.
    bool deletePendingParts(std::optional<std::int64_t> completeLength = std::nullopt) {
        return m_deleter.deletePending(
            m_output, [this] { return journalContent(); }, m_result, completeLength);
    }

    const JoinRequest& m_request;
    OperationHost& m_host;
    JoinResult& m_result;
    ChunkCopier m_copier;
    PartDeleter m_deleter;
    InputGuard m_guard;
    FileHandle m_output;
    struct stat m_outputStatus {};
    std::int64_t m_outputEnd = 0; // the output's length so far
    bool m_outputTaken = false;   // the file at outputPath was created, truncated or resumed into
    std::optional<JoinChecksums> m_checksums;
    std::unique_ptr<JoinVerifier> m_verifier;
    std::vector<std::string> m_listed; // the parts asked for, or those the checksum file names
    std::vector<std::string> m_parts;  // the parts to join: m_listed, or a resumed journal's
    std::vector<struct stat> m_identities;
    std::vector<bool> m_lastTurn;
    std::optional<JoinResumePoint> m_resume;
    std::size_t m_firstToCopy = 0;
    bool m_outputWhole = true; // no part number is missing from 1 to the last: the parts may go
};

} // namespace

std::optional<std::string> chooseJoinOutputPath(const std::string& folder, const std::string& name,
                                                OperationHost& host) {
    const std::string base = withTrailingSlash(folder);
    std::string current = name;
    for (;;) {
        const std::string path = base + current;
        if (!pathExists(path) || pathExists(joinJournalPath(path)))
            return path;
        switch (host.existingOutput(path)) {
        case ExistingOutputChoice::Overwrite:
            return path;
        case ExistingOutputChoice::Cancel:
            return std::nullopt;
        case ExistingOutputChoice::Rename: {
            std::optional<std::string> renamed = host.newOutputName(current);
            if (!renamed || renamed->empty())
                return std::nullopt;
            current = std::move(*renamed);
            break;
        }
        }
    }
}

JoinResult joinFiles(const JoinRequest& request, OperationHost& host) {
    JoinResult result;
    result.outputPath = request.outputPath;
    Joiner(request, host, result).run();
    return result;
}
