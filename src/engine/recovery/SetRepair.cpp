#include "engine/recovery/SetRepair.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RepairRecord.h"

#include <unistd.h>

#include <algorithm>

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
    case RecoveryRepair::Status::GuessWrong: // taken back to a full check before
    case RecoveryRepair::Status::Failed:
        break;
    }
    return SetRepair::Status::Failed;
}

std::vector<std::string> lostFilesOf(const RecoverySet& set, const RecoveryCheck& check) {
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        const std::vector<bool>& good = check.files[i].goodSlices;
        if (std::find(good.begin(), good.end(), false) != good.end())
            lost.push_back(set.files[i].name);
    }
    std::sort(lost.begin(), lost.end());
    return lost;
}

void takeRepair(SetRepair& result, const RecoveryRepair& repair, bool evidenceRefused) {
    result.status = statusOf(repair.status);
    result.path = repair.path;
    result.systemError = repair.systemError;
    result.writing = repair.writing;
    result.moreNeeded = repair.moreNeeded;
    result.rebuilt = repair.rebuilt;
    result.stranded = repair.stranded;
    if (result.status == SetRepair::Status::Mismatch && evidenceRefused) {
        result.status = SetRepair::Status::Stale;
        result.staleRebuilt = true;
    }
}

bool namesAnyFileTwice(const RecoverySet& set) {
    std::vector<std::string> names;
    for (const RecoverySet::File& file : set.files)
        names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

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
    bool failed(const std::string& path, int error) {
        m_result.status = SetRepair::Status::Failed;
        m_result.path = path;
        m_result.systemError = error;
        return false;
    }
    std::vector<std::size_t> ownLost(const RecoveryCheck& check) const;
    bool agreesWithEvidence(const RecoveryCheck& check);
    void noteLost(const RecoveryCheck& check);
    bool tryQuickRepair();
    bool repair(const RecoveryCheck& check);

    const std::string& m_folder;
    const std::string& m_setName;
    const SetRepairOptions& m_options;
    SetRepair& m_result;
    RecoverySet m_set;
    std::vector<bool> m_own; // per file of the set: one of its parts, which a repair may write
};

std::vector<std::size_t> SetRepairer::ownLost(const RecoveryCheck& check) const {
    std::vector<std::size_t> lost;
    for (std::size_t i = 0; i < m_set.files.size(); ++i) {
        const std::vector<bool>& good = check.files[i].goodSlices;
        if (m_own[i] && std::find(good.begin(), good.end(), false) != good.end())
            lost.push_back(i);
    }
    return lost;
}

// A part the recovery files call damaged that the checksum file proves whole: they describe other
// bytes, and nothing is changed.
bool SetRepairer::agreesWithEvidence(const RecoveryCheck& check) {
    if (!m_options.evidence)
        return true;
    for (const std::size_t i : ownLost(check)) {
        if (!check.files[i].present)
            continue;
        const std::string path = withTrailingSlash(m_folder) + m_set.files[i].name;
        Evidence verdict = Evidence::NotListed;
        if (const int error = m_options.evidence(path, m_set.files[i].name, verdict); error != 0)
            return failed(path, error);
        if (verdict == Evidence::Matches) {
            m_result.status = SetRepair::Status::Stale;
            m_result.path = path;
            return false;
        }
    }
    return true;
}

// False when a guess by the files' sizes proved wrong: nothing was changed.
bool SetRepairer::repair(const RecoveryCheck& check) {
    bool evidenceRefused = false;
    RebuiltFileCheck accept;
    if (m_options.evidence) {
        accept = [&](const std::string& tempPath, const std::string& name, bool& accepted) {
            Evidence verdict = Evidence::NotListed;
            const int error = m_options.evidence(tempPath, name, verdict);
            accepted = verdict != Evidence::Differs;
            evidenceRefused = evidenceRefused || !accepted;
            return error;
        };
    }
    RepairRecord record{::getpid(), {}};
    for (const std::size_t i : ownLost(check))
        record.entries.push_back({m_set.files[i].name, m_set.files[i].length});
    const std::string recordPath = repairRecordPath(m_folder, m_setName);
    std::string failedPath;
    if (const int error = writeRepairRecord(recordPath, record, failedPath); error != 0) {
        failed(failedPath, error);
        m_result.writing = true;
        return true;
    }
    const RecoveryRepair repair = repairRecoverySet(m_folder, m_set, check, accept, m_options.host, m_own);
    // The temporaries are gone, or kept where the result says; a record left behind would only
    // be read and removed by the next repair.
    ::unlink(recordPath.c_str());
    if (repair.status == RecoveryRepair::Status::GuessWrong)
        return false;
    takeRepair(m_result, repair, evidenceRefused);
    return true;
}

void SetRepairer::noteLost(const RecoveryCheck& check) {
    m_result.lostFiles = lostFilesOf(m_set, check);
    m_result.notRebuilt.clear();
    for (std::size_t i = 0; i < m_set.files.size(); ++i) {
        if (!m_own[i] && std::binary_search(m_result.lostFiles.begin(), m_result.lostFiles.end(), m_set.files[i].name))
            m_result.notRebuilt.push_back(m_set.files[i].name);
    }
}

// When a strong hash proves every file later, and their sizes alone show what is lost, the
// rebuild proves the rest by their CRC32s as it reads them anyway: no reading of every file
// before it. A guess the CRC32s prove wrong costs that reading after all. True when it ended
// the repair.
bool SetRepairer::tryQuickRepair() {
    const bool quickForAll =
        m_options.provenLater && std::all_of(m_set.files.begin(), m_set.files.end(), m_options.provenLater);
    if (!quickForAll || m_options.lookOnly)
        return false;
    RecoveryCheck guess;
    if (const int error = guessRecoverySetBySizes(m_folder, m_set, guess, m_result.path); error != 0)
        return !failed(m_result.path, error);
    if (guess.whole() || !guess.repairable() || ownLost(guess).empty())
        return false;
    if (!agreesWithEvidence(guess))
        return true;
    noteLost(guess);
    return repair(guess);
}

void SetRepairer::run() {
    bool found = false;
    if (const int error = readRecoverySet(m_folder, m_setName, m_set, found, m_result.path); error != 0) {
        failed(m_result.path, error);
        return;
    }
    m_result.recoveryFiles = m_set.recoveryFiles;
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
    for (const RecoverySet::File& file : m_set.files)
        m_own.push_back(isPartOfRun(file.name, m_setName));
    if (!m_options.lookOnly) {
        const EarlierRepairCleanup cleanup = removeEarlierRepair(m_folder, m_setName, isPartOfRun);
        if (cleanup.systemError != 0) {
            failed(cleanup.failedPath, cleanup.systemError);
            return;
        }
        m_result.earlierTempsRemoved = cleanup.removed;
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
    noteLost(check);
    if (check.whole() || ownLost(check).empty()) {
        m_result.status = SetRepair::Status::Whole;
        return;
    }
    if (!check.repairable()) {
        m_result.status = SetRepair::Status::NotEnough;
        m_result.moreNeeded = check.moreNeeded();
        return;
    }
    if (!agreesWithEvidence(check))
        return;
    if (m_options.lookOnly) {
        m_result.status = SetRepair::Status::Repairable;
        return;
    }
    static_cast<void>(repair(check)); // a full check is no guess
}

} // namespace

std::string setNameOf(const std::string& fileName) {
    std::string name = fileName;
    if (name.ends_with(".par2")) {
        name.resize(name.size() - 5);
        if (const std::size_t vol = name.rfind(".vol");
            vol != std::string::npos && vol > 0 && name.find_first_not_of("0123456789+-", vol + 4) == std::string::npos)
            name.resize(vol);
        return name;
    }
    if (const std::optional<std::int64_t> number = partNumberOf(name)) {
        const std::size_t extension = PartExtension(*number).size();
        if (name.size() > extension)
            name.resize(name.size() - extension);
    }
    return name;
}

bool isPartOfRun(const std::string& name, const std::string& setName) {
    const std::optional<std::int64_t> number = partNumberOf(name);
    return number && name == setName + PartExtension(*number);
}

SetRepair repairSet(const std::string& givenFolder, const std::string& setName, const SetRepairOptions& options) {
    // No folder is the current one, never the root that a "/" appended would make of it.
    const std::string folder = givenFolder.empty() ? std::string(".") : givenFolder;
    SetRepair result;
    SetRepairer(folder, setName, options, result).run();
    return result;
}
