/*
 * Reads the recovery set named `setName` in a folder and turns it into one SetRepair result. The
 * set is refused when incomplete or when it names a file twice. Otherwise leftovers of an earlier
 * killed repair are cleared, then a quick repair guessed from file sizes is tried, falling back to
 * a full check. Parts the recovery files call damaged are weighed against the optional checksum
 * evidence, and a repair writes a durable record before its temporaries exist and unlinks it
 * afterwards. SetRepairer fills the caller's result step by step, and repairSet then recasts too
 * little recovery data caused by an unreadable volume as that read failure.
 */
#include "engine/recovery/SetRepair.h"

#include "engine/io/FileHandle.h"
#include "engine/io/StoppableWork.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/operation/OperationHost.h"
#include "engine/recovery/RecoveryCode.h"
#include "engine/recovery/RepairRecord.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

SetRepair::Status statusOf(RecoveryRepair::Status status) {
    switch (status) {
    case RecoveryRepair::Status::Whole:
        return SetRepair::Status::Whole;
    case RecoveryRepair::Status::Repaired:
        return SetRepair::Status::Repaired;
    case RecoveryRepair::Status::NotEnough:
        return SetRepair::Status::NotEnough;
    case RecoveryRepair::Status::Unsolvable:
        return SetRepair::Status::Unsolvable;
    case RecoveryRepair::Status::DamagedRecovery:
        return SetRepair::Status::DamagedRecovery;
    case RecoveryRepair::Status::Mismatch:
        return SetRepair::Status::Mismatch;
    case RecoveryRepair::Status::Stopped:
        return SetRepair::Status::Stopped;
    case RecoveryRepair::Status::TooLarge:
        return SetRepair::Status::TooLarge;
    case RecoveryRepair::Status::GuessWrong: // taken back to a full check before
    case RecoveryRepair::Status::Failed:
        break;
    }
    // Every status not listed above ends here as Failed, GuessWrong included, although repair()
    // returns before takeRepair on GuessWrong.
    return SetRepair::Status::Failed;
}

// Assumes check.files is indexed like set.files; the names are sorted so the result does not
// follow the set's own order.
std::vector<std::string> lostFilesOf(const RecoverySet& set, const RecoveryCheck& check) {
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        if (check.files[i].lost())
            lost.push_back(set.files[i].name);
    }
    std::sort(lost.begin(), lost.end());
    return lost;
}

// Damaged recovery files are added to passedOver by bare file name, with system error 0.
void takeRepair(SetRepair& result, const RecoveryRepair& repair) {
    result.status = statusOf(repair.status);
    result.path = repair.path;
    result.systemError = repair.systemError;
    result.writing = repair.writing;
    result.moreNeeded = repair.moreNeeded;
    result.rebuilt = repair.rebuilt;
    result.stranded = repair.stranded;
    for (const std::string& path : repair.damagedRecoveryFiles)
        result.passedOver.push_back({fileNameOf(path), RecoverySet::PassedOver::Why::Damaged, 0});
    // A mismatch whose rebuilt bytes the evidence refused means the recovery files describe other
    // bytes than the checksum file, so it is reported as Stale.
    if (result.status == SetRepair::Status::Mismatch && repair.refused) {
        result.status = SetRepair::Status::Stale;
        result.staleRebuilt = true;
    }
}

// Only the set's own parts are wanted whole.
void markWanted(const RecoverySet& set, const std::string& setName, RecoveryCheck& check) {
    for (std::size_t i = 0; i < set.files.size(); ++i)
        check.files[i].wanted = isPartOfSet(set.files[i].name, setName);
}

// Sorting brings equal names next to each other: for example a, b, a sorts to a, a, b, and
// adjacent_find stops at the first pair.
bool namesAnyFileTwice(const RecoverySet& set) {
    std::vector<std::string> names;
    for (const RecoverySet::File& file : set.files)
        names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Holds references to the folder, name, options and result it is given, so it must not outlive
// them; lookAtAndRepair builds one and runs it at once.
class SetRepairer {
public:
    SetRepairer(const std::string& folder, const std::string& setName, const SetRepairOptions& options,
                SetRepair& result)
        : m_folder(folder)
        , m_setName(setName)
        , m_options(options)
        , m_result(result) {}

    void run();

private:
    // Always returns false so that callers can return it directly; tryQuickRepair negates it to
    // say the repair ended.
    bool failed(const std::string& path, int error) {
        m_result.status = SetRepair::Status::Failed;
        m_result.path = path;
        m_result.systemError = error;
        return false;
    }
    std::string pathOf(std::size_t file) const { return withTrailingSlash(m_folder) + m_set.files[file].name; }
    bool agreesWithEvidence(const RecoveryCheck& check);
    void noteLost(const RecoveryCheck& check);
    bool tryQuickRepair();
    bool repair(const RecoveryCheck& check);

    const std::string& m_folder;
    const std::string& m_setName;
    const SetRepairOptions& m_options;
    SetRepair& m_result;
    RecoverySet m_set;
};

// A part the recovery files call damaged that the checksum file proves whole: they describe other
// bytes, and nothing is changed.
bool SetRepairer::agreesWithEvidence(const RecoveryCheck& check) {
    if (!m_options.evidence)
        return true;
    std::vector<std::size_t> damaged;
    for (std::size_t i = 0; i < m_set.files.size(); ++i) {
        // Only files that are present can be read for a digest; missing files are left to the
        // repair.
        if (check.files[i].lost() && check.files[i].present)
            damaged.push_back(i);
    }
    // Two files at a time, each read whole for its digest.
    std::vector<Evidence> verdicts(damaged.size(), Evidence::NotListed);
    // Each item writes only its own verdicts slot; end.index names the file whose evidence call
    // failed.
    const ItemsEnd end = runStoppableItems(damaged.size(), m_options.host, [&](std::size_t d) {
        return m_options.evidence(pathOf(damaged[d]), m_set.files[damaged[d]].name, verdicts[d]);
    });
    if (end.stopped) {
        m_result.status = SetRepair::Status::Stopped;
        return false;
    }
    if (end.error != 0)
        return failed(pathOf(damaged[end.index]), end.error);
    for (std::size_t d = 0; d < damaged.size(); ++d) {
        // The first damaged part the checksum file proves whole ends the work as Stale with that
        // part's path.
        if (verdicts[d] == Evidence::Matches) {
            m_result.status = SetRepair::Status::Stale;
            m_result.path = pathOf(damaged[d]);
            return false;
        }
    }
    return true;
}

// False when a guess by the files' sizes proved wrong: nothing was changed.
bool SetRepairer::repair(const RecoveryCheck& check) {
    RebuiltFileCheck accept;
    // Without evidence, accept stays empty and rebuilt files get no outside verdict.
    if (m_options.evidence) {
        accept = [&](const std::string& tempPath, const std::string& name, RebuiltVerdict& rebuilt) {
            Evidence verdict = Evidence::NotListed;
            const int error = m_options.evidence(tempPath, name, verdict);
            // Matches proves the rebuilt file, Differs refuses it, and anything else gives no
            // word.
            rebuilt = verdict == Evidence::Matches   ? RebuiltVerdict::Proven
                      : verdict == Evidence::Differs ? RebuiltVerdict::Refused
                                                     : RebuiltVerdict::NoWord;
            return error;
        };
    }
    // Only the lost files are entries, since only they get temporaries to rebuild.
    RepairRecord record{::getpid(), {}, {}};
    for (std::size_t i = 0; i < m_set.files.size(); ++i) {
        if (check.files[i].lost())
            record.entries.push_back({m_set.files[i].name, m_set.files[i].length});
    }
    const std::string recordPath = repairRecordPath(m_folder, m_setName);
    std::string failedPath;
    // With no durable record no temporary may be made, so the repair ends here as a writing
    // failure; true keeps any full check from running.
    if (const int error = writeRepairRecord(recordPath, record, failedPath); error != 0) {
        failed(failedPath, error);
        m_result.writing = true;
        return true;
    }
    // Each temporary's identity is appended to the record as it is made, which lets a later
    // cleanup prove it.
    const TemporaryNote noteTemporary = [&](const std::string& tempPath, int fd, std::string& notePath) {
        return noteRepairTemporary(recordPath, tempPath, fd, notePath);
    };
    const RecoveryRepair repair = repairRecoverySet(m_folder, m_set, check, accept, m_options.host, noteTemporary);
    // The temporaries are gone, or kept where the result says; a record left behind would only
    // be read and removed by the next repair.
    ::unlink(recordPath.c_str());
    // The result is left untouched, so run goes on to the full check and overwrites what the guess
    // set.
    if (repair.status == RecoveryRepair::Status::GuessWrong)
        return false;
    takeRepair(m_result, repair);
    return true;
}

// The lost parts, and the lost files the set names that are none of its parts.
void SetRepairer::noteLost(const RecoveryCheck& check) {
    m_result.lostFiles = lostFilesOf(m_set, check);
    // Cleared because noteLost runs a second time after a wrong guess, once for the guess and
    // again for the full check.
    m_result.notRebuilt.clear();
    for (std::size_t i = 0; i < m_set.files.size(); ++i) {
        if (!check.files[i].wanted && !check.files[i].intact)
            m_result.notRebuilt.push_back(m_set.files[i].name);
    }
}

// When a strong hash proves every file later, and their sizes alone show what is lost, the
// rebuild proves the rest by their CRC32s as it reads them anyway: no reading of every file
// before it. A guess the CRC32s prove wrong costs that reading after all. True when it ended
// the repair.
bool SetRepairer::tryQuickRepair() {
    // The quick path needs provenLater to accept every file of the set, not just the lost ones.
    const bool quickForAll =
        m_options.provenLater && std::all_of(m_set.files.begin(), m_set.files.end(), m_options.provenLater);
    // A look-only run always takes the full check.
    if (!quickForAll || m_options.lookOnly)
        return false;
    RecoveryCheck guess;
    if (const int error = guessRecoverySetBySizes(m_folder, m_set, guess, m_result.path); error != 0)
        return !failed(m_result.path, error);
    markWanted(m_set, m_setName, guess);
    // A guess showing nothing lost, or too little recovery data, is not trusted; the full check
    // decides.
    if (guess.whole() || !guess.repairable())
        return false;
    // The evidence already set Stale, Stopped or Failed, so the repair ends.
    if (!agreesWithEvidence(guess))
        return true;
    noteLost(guess);
    return repair(guess);
}

void SetRepairer::run() {
    bool found = false;
    // Without a host, nothing can ask to stop.
    const auto stop = [&] { return m_options.host && m_options.host->stopRequested(); };
    if (const int error = readRecoverySet(m_folder, m_setName, m_set, found, m_result.path, stop); error != 0) {
        failed(m_result.path, error);
        if (error == ECANCELED)
            m_result.status = SetRepair::Status::Stopped;
        return;
    }
    // Copied before the found test, so these fields are filled even when no set was found, and
    // then the status stays at its default.
    m_result.recoveryFiles = m_set.recoveryFiles;
    m_result.passedOver = m_set.passedOver;
    m_result.undescribedParts = m_set.undescribedParts;
    if (!found)
        return;
    if (!m_set.complete()) {
        m_result.status = SetRepair::Status::Incomplete;
        return;
    }
    if (namesAnyFileTwice(m_set)) {
        m_result.status = SetRepair::Status::Ambiguous;
        return;
    }
    // Cleanup runs before the quick repair can make temporaries of its own; a record of a repair
    // still running gives EBUSY and ends the run as Failed.
    if (!m_options.lookOnly) {
        const EarlierRepairCleanup cleanup = removeEarlierRepair(m_folder, m_setName, isPartOfSet);
        if (cleanup.systemError != 0) {
            failed(cleanup.failedPath, cleanup.systemError);
            return;
        }
        m_result.earlierTempsRemoved = cleanup.removed;
        m_result.earlierTempsKept = cleanup.kept;
    }
    if (tryQuickRepair())
        return;
    RecoveryCheck check;
    if (const int error =
            checkRecoverySet(m_folder, m_set, check, m_result.path, m_options.provenLater, m_options.host);
        error != 0) {
        failed(m_result.path, error);
        return;
    }
    if (check.stopped) {
        m_result.status = SetRepair::Status::Stopped;
        return;
    }
    markWanted(m_set, m_setName, check);
    noteLost(check);
    if (check.whole()) {
        m_result.status = SetRepair::Status::Whole;
        return;
    }
    if (!check.repairable()) {
        m_result.status = SetRepair::Status::NotEnough;
        m_result.moreNeeded = check.moreNeeded();
        return;
    }
    // More missing slices than the code can solve is TooLarge, even when enough recovery data is
    // present.
    if (check.missingSlices > static_cast<std::int64_t>(RecoveryCode::MostLostSlices)) {
        m_result.status = SetRepair::Status::TooLarge;
        return;
    }
    if (!agreesWithEvidence(check))
        return;
    // Every check up to here has passed, so look-only reports the set as repairable without
    // writing.
    if (m_options.lookOnly) {
        m_result.status = SetRepair::Status::Repairable;
        return;
    }
    static_cast<void>(repair(check)); // a full check is no guess
}

} // namespace

// For example "movie.vol03+04.par2" and "movie.par2" both give "movie"; vol > 0 keeps a name that
// is only ".volN" from becoming empty.
std::string setNameOf(const std::string& fileName) {
    std::string name = fileName;
    if (name.ends_with(".par2")) {
        name.resize(name.size() - 5);
        if (const std::size_t vol = name.rfind(".vol");
            vol != std::string::npos && vol > 0 && name.find_first_not_of("0123456789+-", vol + 4) == std::string::npos)
            name.resize(vol);
        return name;
    }
    // A part name loses its numbered extension, but only when something would be left of it.
    if (const std::optional<std::int64_t> number = partNumberOf(name)) {
        const std::size_t extension = PartExtension(*number).size();
        if (name.size() > extension)
            name.resize(name.size() - extension);
    }
    return name;
}

namespace {

SetRepair lookAtAndRepair(const std::string& givenFolder, const std::string& setName, const SetRepairOptions& options) {
    // No folder is the current one, never the root that a "/" appended would make of it.
    const std::string folder = givenFolder.empty() ? std::string(".") : givenFolder;
    SetRepair result;
    SetRepairer(folder, setName, options, result).run();
    return result;
}

} // namespace

SetRepair repairSet(const std::string& folder, const std::string& setName, const SetRepairOptions& options) {
    SetRepair result = lookAtAndRepair(folder, setName, options);
    // Recovery data short because a volume could not be read is that read error, not too little data.
    if (result.status == SetRepair::Status::NotEnough) {
        for (const RecoverySet::PassedOver& file : result.passedOver) {
            if (file.why == RecoverySet::PassedOver::Why::Unreadable) {
                result.status = SetRepair::Status::Failed;
                // The same empty-folder rule as lookAtAndRepair, which the result's folder does
                // not carry back.
                result.path = withTrailingSlash(folder.empty() ? std::string(".") : folder) + file.name;
                result.systemError = file.systemError;
                break;
            }
        }
    }
    return result;
}
