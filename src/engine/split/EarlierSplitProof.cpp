/*
 * Decides which files in a folder belong to an earlier split of the same source, and removes those
 * that are still unchanged when asked. One prover object runs the survey in a fixed order: it
 * reads the earlier checksum file into m_set, hashes the parts the new split will not overwrite,
 * then judges companion files and then recovery files, stopping at the first stage that reports a
 * system error. Two flags shared between the stages, m_anyMismatch and m_evidence, decide whether
 * the set counts as proven, and only a proven set lets companions and recovery files be proven.
 * Each proven file is recorded with the identity it had when checked, and removeProvenFiles
 * compares that identity again before unlinking.
 */
#include "engine/split/EarlierSplitProof.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/Md5.h"
#include "engine/integrity/WholeFileHash.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PositionedIo.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RecoveryPackets.h"
#include "engine/recovery/RecoverySet.h"
#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinShellScript.h"
#include "engine/split/EarlierRejoinFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The earlier set as its checksum file describes it.
struct EarlierSet {
    std::vector<std::string> partNames;   // sourceName.001 ... .m, or a CSV split's NAME-001.EXT ...
    std::vector<std::string> partDigests; // of each
    ProvenFile checksumFile;
    // Zero for a set named sourceName.NNN; a nonzero value also selects the CSV naming when the
    // part lines are checked.
    std::int64_t csvHeaderBytes = 0; // a CSV split's set: the header repeated in its parts
};

// Serves one survey: run() opens the folder once into m_folder, and every later stat, open and
// read is made relative to that descriptor.
class EarlierSplitProver {
public:
    EarlierSplitProver(const EarlierSplitQuery& query, const SplitFolderListing& listing, const InputGuard& guard)
        : m_query(query)
        , m_listing(listing)
        , m_guard(guard) {}

    EarlierSplitSurvey run();

private:
    // Where a file's look ends: proven, left as it is, or the survey's error path.
    enum class Verdict { Proven, Unproven, Failed };

    Verdict fail(const std::string& name, int systemError);
    // A candidate for removal is a regular file that is no input; one removed meanwhile is none.
    Verdict candidate(const std::string& name);
    Verdict readEarlierSet();
    // Whether the part matches its line; `identity` receives what was hashed.
    Verdict hashPart(const std::string& name, std::int64_t number, FileIdentity& identity);
    Verdict checkParts(const std::vector<const SplitFolderListing::Part*>& parts);
    Verdict findEvidence();
    Verdict matchCompanion(const std::string& name);
    Verdict checkCompanions(const std::vector<std::string>& companions);
    Verdict describesEveryPart(const RecoverySet& recovery);
    Verdict checkRecoveryFiles(const std::vector<std::string>& names);

    const EarlierSplitQuery& m_query;
    const SplitFolderListing& m_listing;
    const InputGuard& m_guard;
    FileHandle m_folder;
    std::optional<EarlierSet> m_set;
    bool m_anyMismatch = false;
    bool m_evidence = false; // a part holding bytes matched its line
    EarlierSplitSurvey m_survey;
};

// Records the error in the survey; an empty name makes failedPath the folder itself, since the
// path is the folder plus the name.
EarlierSplitProver::Verdict EarlierSplitProver::fail(const std::string& name, int systemError) {
    m_survey.failedPath = m_query.folder + name;
    m_survey.systemError = systemError;
    return Verdict::Failed;
}

EarlierSplitProver::Verdict EarlierSplitProver::candidate(const std::string& name) {
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW makes a link named like a part fail S_ISREG instead of being judged by
    // its target, and the input check keeps the source itself from being a candidate.
    if (::fstatat(m_folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Verdict::Unproven : fail(name, errno);
    return S_ISREG(status.st_mode) && !m_guard.inputSameAs(status) ? Verdict::Proven : Verdict::Unproven;
}

// Proves nothing unless the file is listed, is at most LargestChecksumFile bytes, parses, and is
// rebuilt byte for byte from its entries.
EarlierSplitProver::Verdict EarlierSplitProver::readEarlierSet() {
    const std::string name = checksumFilePath(m_query.sourceName);
    if (!m_listing.holds(name))
        return Verdict::Unproven;
    FileHandle file;
    const FolderFileOpening opening = openRegularFileIn(m_folder.fd(), name, file);
    if (opening.systemError != 0 && opening.systemError != ENOENT)
        return fail(name, opening.systemError);
    // The size is checked before reading, so a larger file is never read.
    if (!file.isOpen() || opening.identity.size > LargestChecksumFile)
        return Verdict::Unproven;
    std::string text;
    if (const int error = readAll(file, LargestChecksumFile, text); error != 0)
        return fail(name, error);
    const std::optional<std::vector<ChecksumEntry>> entries = parseChecksumText(text);
    // At least one part line plus a final line that names the source.
    if (!entries || entries->size() < 2 || entries->back().fileName != m_query.sourceName)
        return Verdict::Unproven;
    // A CSV split's file begins with the header's length.
    EarlierSet set{{}, {}, {name, opening.identity}, 0};
    std::string written;
    // Only a first line starting with '#' is read as the CSV comment; a comment giving no length
    // leaves csvHeaderBytes at 0, and its rebuilt form must still equal the file for the set to
    // stand.
    if (const std::size_t lineEnd = text.find('\n'); text.starts_with('#') && lineEnd != std::string::npos) {
        set.csvHeaderBytes = csvHeaderBytesIn(text.substr(0, lineEnd)).value_or(0);
        written = "# " + csvHeaderComment(set.csvHeaderBytes) + "\n";
    }
    // Only the very bytes a split writes: a file made another way (comments, tagged lines, other
    // line ends) is the user's, however well it matches.
    for (const ChecksumEntry& entry : *entries)
        written += checksumLine(entry);
    if (written != text)
        return Verdict::Unproven;
    // Every entry but the last must name part i+1; four entries, for example, check parts 1 to 3,
    // while the fourth, the source's line, was checked above.
    for (std::size_t i = 0; i + 1 < entries->size(); ++i) {
        const ChecksumEntry& entry = (*entries)[i];
        const std::int64_t number = static_cast<std::int64_t>(i) + 1;
        const std::string partName = set.csvHeaderBytes > 0 ? csvPartName(m_query.sourceName, number)
                                                            : m_query.sourceName + PartExtension(number);
        if (entry.fileName != partName)
            return Verdict::Unproven;
        set.partNames.push_back(partName);
        set.partDigests.push_back(entry.hexDigest);
    }
    m_set = std::move(set);
    return Verdict::Proven;
}

EarlierSplitProver::Verdict EarlierSplitProver::hashPart(const std::string& name, std::int64_t number,
                                                         FileIdentity& identity) {
    // A part of the other naming is none of the set's, whatever its number.
    if (!m_set || number > static_cast<std::int64_t>(m_set->partDigests.size()) ||
        m_set->partNames[static_cast<std::size_t>(number) - 1] != name)
        return Verdict::Unproven;
    FileHandle file;
    // Opened anew, so the identity recorded is that of the file actually hashed.
    const FolderFileOpening opening = openRegularFileIn(m_folder.fd(), name, file);
    if (opening.systemError != 0 && opening.systemError != ENOENT)
        return fail(name, opening.systemError);
    if (!file.isOpen())
        return Verdict::Unproven;
    std::string digest;
    if (const int error = hashAll(file, digest); error != 0)
        return fail(name, error);
    struct stat after {};
    if (::fstat(file.fd(), &after) != 0)
        return fail(name, errno);
    // Written to while it was read: what was hashed is not what is there.
    if (!(FileIdentity::of(after) == opening.identity))
        return Verdict::Unproven;
    // A mismatch blocks the whole set for companions and recovery files, not only this part.
    if (digest != m_set->partDigests[static_cast<std::size_t>(number) - 1]) {
        m_anyMismatch = true;
        return Verdict::Unproven;
    }
    identity = opening.identity;
    // An empty part matches the digest of any empty file, so only a part with bytes counts as
    // evidence.
    m_evidence = m_evidence || identity.size > 0;
    return Verdict::Proven;
}

// A part that fails either check, including one removed meanwhile, is reported as unproven; only a
// system error stops the loop.
EarlierSplitProver::Verdict EarlierSplitProver::checkParts(const std::vector<const SplitFolderListing::Part*>& parts) {
    for (const SplitFolderListing::Part* part : parts) {
        FileIdentity identity;
        Verdict verdict = candidate(part->name);
        if (verdict == Verdict::Proven)
            verdict = hashPart(part->name, part->number, identity);
        if (verdict == Verdict::Failed)
            return verdict;
        if (verdict == Verdict::Proven)
            m_survey.proven.push_back({part->name, identity});
        else
            m_survey.unprovenParts.push_back(part->name);
    }
    return Verdict::Proven;
}

// Hashes the smallest earlier part holding bytes among those the new split overwrites: its
// match is the evidence, it is not removed.
EarlierSplitProver::Verdict EarlierSplitProver::findEvidence() {
    // When the earlier and new namings differ, last is 0 and no part qualifies. For example, with
    // an earlier set of 5 parts and a new split of 3 in the same naming, parts 1 to 3 are examined
    // and the smallest nonempty regular one is hashed.
    const bool sameNaming = (m_set->csvHeaderBytes > 0) == m_query.newCsv;
    const std::int64_t last =
        sameNaming ? std::min(static_cast<std::int64_t>(m_set->partDigests.size()), m_query.newPartCount) : 0;
    const SplitFolderListing::Part* smallest = nullptr;
    off_t smallestSize = std::numeric_limits<off_t>::max();
    for (const SplitFolderListing::Part& part : m_listing.partsNamed(m_query.newCsv)) {
        if (part.number > last)
            break;
        struct stat status {};
        if (::fstatat(m_folder.fd(), part.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            return fail(part.name, errno);
        }
        // Only sizes are compared here, so at most one part is read for evidence.
        if (S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size < smallestSize) {
            smallest = &part;
            smallestSize = status.st_size;
        }
    }
    FileIdentity identity;
    // A mismatch here still sets m_anyMismatch and so keeps every companion unproven.
    return smallest ? hashPart(smallest->name, smallest->number, identity) : Verdict::Unproven;
}

EarlierSplitProver::Verdict EarlierSplitProver::matchCompanion(const std::string& name) {
    // The checksum file was already read whole and proven in readEarlierSet; any other companion
    // must equal one of the texts a split could have written for this set.
    if (name == m_set->checksumFile.name) {
        m_survey.proven.push_back(m_set->checksumFile);
        return Verdict::Proven;
    }
    const std::vector<std::string>& partNames = m_set->partNames;
    const std::vector<std::string> possible =
        name == rejoinBatchFileName(m_query.sourceName)
            ? possibleRejoinBatchFiles(partNames, m_query.sourceName, m_query.batchTexts)
            : possibleRejoinScripts(partNames, m_query.sourceName, m_set->csvHeaderBytes);
    FileHandle file;
    const FolderFileOpening opening = openRegularFileIn(m_folder.fd(), name, file);
    if (opening.systemError != 0 && opening.systemError != ENOENT)
        return fail(name, opening.systemError);
    // Sizes are compared first, so a file that no candidate text could equal is never read.
    const auto sameSize = [&](const std::string& bytes) {
        return static_cast<off_t>(bytes.size()) == opening.identity.size;
    };
    if (!file.isOpen() || std::none_of(possible.begin(), possible.end(), sameSize))
        return Verdict::Unproven;
    std::string bytes;
    // Reads exactly the size seen at opening.
    if (const int error = readAll(file, opening.identity.size, bytes); error != 0)
        return error == EFBIG ? Verdict::Unproven : fail(name, error); // EFBIG: it grew meanwhile
    if (std::find(possible.begin(), possible.end(), bytes) == possible.end())
        return Verdict::Unproven;
    m_survey.proven.push_back({name, opening.identity});
    return Verdict::Proven;
}

EarlierSplitProver::Verdict EarlierSplitProver::checkCompanions(const std::vector<std::string>& companions) {
    // Evidence is sought only when the hashed parts left the set undecided: none mismatched, but
    // none with bytes matched.
    if (m_set && !m_anyMismatch && !m_evidence && findEvidence() == Verdict::Failed)
        return Verdict::Failed;
    const bool setProven = m_set && !m_anyMismatch && m_evidence;
    // Without a proven set, each companion that is a candidate is listed as unproven without being
    // read.
    for (const std::string& name : companions) {
        Verdict verdict = candidate(name);
        if (verdict == Verdict::Proven)
            verdict = setProven ? matchCompanion(name) : Verdict::Unproven;
        if (verdict == Verdict::Failed)
            return verdict;
        if (verdict == Verdict::Unproven)
            m_survey.unprovenCompanions.push_back(name);
    }
    return Verdict::Proven;
}

// The recovery set describes exactly the earlier set's parts as the folder holds them.
EarlierSplitProver::Verdict EarlierSplitProver::describesEveryPart(const RecoverySet& recovery) {
    // Needs as many described files as the set has parts, each named sourceName plus a part
    // extension and numbered within the set.
    if (!recovery.complete() || recovery.files.size() != m_set->partDigests.size())
        return Verdict::Unproven;
    for (const RecoverySet::File& file : recovery.files) {
        const std::optional<std::int64_t> number = partNumberOf(file.name);
        if (!number || file.name != m_query.sourceName + PartExtension(*number) ||
            *number > static_cast<std::int64_t>(m_set->partDigests.size()))
            return Verdict::Unproven;
        FileHandle part;
        const FolderFileOpening opening = openRegularFileIn(m_folder.fd(), file.name, part);
        if (opening.systemError != 0 && opening.systemError != ENOENT)
            return fail(file.name, opening.systemError);
        // The folder's file must have the described length, and the MD5 of its first Hash16kSize
        // bytes (fewer when the part is shorter) must equal the recorded hash.
        if (!part.isOpen() || opening.identity.size != file.length)
            return Verdict::Unproven;
        std::array<char, RecoveryPackets::Hash16kSize> start{};
        const std::int64_t got = readUpTo(part.fd(), start.data(), start.size(), 0);
        if (got < 0)
            return fail(file.name, errno);
        if (Md5::of(start.data(), static_cast<std::size_t>(got)) != file.hash16k)
            return Verdict::Unproven;
    }
    return Verdict::Proven;
}

EarlierSplitProver::Verdict EarlierSplitProver::checkRecoveryFiles(const std::vector<std::string>& names) {
    // With no recovery files nothing is read, and no search for evidence starts.
    if (names.empty())
        return Verdict::Proven;
    if (m_set && !m_anyMismatch && !m_evidence && findEvidence() == Verdict::Failed)
        return Verdict::Failed;
    Verdict verdict = m_set && !m_anyMismatch && m_evidence ? Verdict::Proven : Verdict::Unproven;
    RecoverySet recovery;
    if (verdict == Verdict::Proven) {
        bool found = false;
        std::string failedPath;
        // readRecoverySet reports its own failing path, so that path is copied instead of being
        // built by fail.
        if (const int error = readRecoverySet(m_query.folder, m_query.sourceName, recovery, found, failedPath);
            error != 0) {
            m_survey.failedPath = failedPath;
            m_survey.systemError = error;
            return Verdict::Failed;
        }
        // A volume that cannot be read proves nothing either way: the split ends with it.
        for (const RecoverySet::PassedOver& passed : recovery.passedOver) {
            if (passed.why == RecoverySet::PassedOver::Why::Unreadable)
                return fail(passed.name, passed.systemError);
        }
        verdict = found ? describesEveryPart(recovery) : Verdict::Unproven;
    }
    if (verdict == Verdict::Failed)
        return verdict;
    // A name is proven only when the set matched, readRecoverySet took that very file into the
    // set, and it is still a regular file; its identity comes from this stat.
    for (const std::string& name : names) {
        const bool read = std::find(recovery.recoveryFiles.begin(), recovery.recoveryFiles.end(), name) !=
                          recovery.recoveryFiles.end();
        struct stat status {};
        if (verdict == Verdict::Proven && read &&
            ::fstatat(m_folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            m_survey.proven.push_back({name, FileIdentity::of(status)});
        else
            m_survey.unprovenRecovery.push_back(name);
    }
    return Verdict::Proven;
}

EarlierSplitSurvey EarlierSplitProver::run() {
    // Parts the new split overwrites (same naming, numbered up to newPartCount) are left out; only
    // those beyond it, and every part of the other naming, may be removed.
    std::vector<const SplitFolderListing::Part*> parts;
    for (const SplitFolderListing::Part& part : m_listing.partsNamed(m_query.newCsv)) {
        if (part.number > m_query.newPartCount)
            parts.push_back(&part);
    }
    for (const SplitFolderListing::Part& part : m_listing.partsNamed(!m_query.newCsv))
        parts.push_back(&part);
    std::vector<std::string> companions;
    for (const std::string& name : m_query.companionsNotRewritten) {
        if (m_listing.holds(name))
            companions.push_back(name);
    }
    std::vector<std::string> recovery;
    for (const std::string& name : m_query.recoveryNotRewritten) {
        if (std::find(m_listing.recoveryFiles.begin(), m_listing.recoveryFiles.end(), name) !=
            m_listing.recoveryFiles.end())
            recovery.push_back(name);
    }
    // With nothing to judge, the survey is returned without opening the folder.
    if (parts.empty() && companions.empty() && recovery.empty())
        return m_survey;
    const int folderFd =
        retryOnInterrupt([&] { return ::open(m_query.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) {
        fail("", errno);
        return m_survey;
    }
    m_folder = FileHandle(folderFd, m_query.folder);
    // The chain stops at the first stage that reports Failed, and the survey keeps that error
    // along with whatever earlier stages recorded.
    if (readEarlierSet() != Verdict::Failed && checkParts(parts) != Verdict::Failed &&
        checkCompanions(companions) != Verdict::Failed)
        checkRecoveryFiles(recovery);
    return m_survey;
}

} // namespace

EarlierSplitSurvey surveyEarlierSplit(const EarlierSplitQuery& query, const SplitFolderListing& listing,
                                      const InputGuard& guard) {
    return EarlierSplitProver(query, listing, guard).run();
}

EarlierSplitRemoval removeProvenFiles(const std::string& folder, const std::vector<ProvenFile>& files) {
    EarlierSplitRemoval removal;
    if (files.empty())
        return removal;
    const int folderFd = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) {
        removal.failedPath = folder;
        removal.systemError = errno;
        return removal;
    }
    const FileHandle folderHandle(folderFd, folder);
    // stable_partition moves names ending in .sha256 behind all the others and keeps each group's
    // order; for example, [x.sha256, x.001, x.sh] becomes [x.001, x.sh, x.sha256].
    std::vector<ProvenFile> ordered = files;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const ProvenFile& file) { return !file.name.ends_with(".sha256"); });
    for (const ProvenFile& file : ordered) {
        struct stat status {};
        if (::fstatat(folderFd, file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // A file already gone is neither removed nor changed; it is skipped.
            if (errno == ENOENT)
                continue;
            removal.failedPath = folder + file.name;
            removal.systemError = errno;
            return removal;
        }
        // A file whose type or identity differs from when it was proven stays in place and is
        // reported.
        if (!S_ISREG(status.st_mode) || !(FileIdentity::of(status) == file.identity)) {
            removal.changed.push_back(file.name);
            continue;
        }
        // unlinkat never follows a link, should the name have become one since.
        if (::unlinkat(folderFd, file.name.c_str(), 0) == 0) {
            removal.removed.push_back(file.name);
        } else if (errno != ENOENT) {
            // Reached only for errors other than ENOENT; a name that vanished between the stat and
            // the unlink is skipped.
            removal.failedPath = folder + file.name;
            removal.systemError = errno;
            return removal;
        }
    }
    return removal;
}
