#include "engine/recovery/SetRepair.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/operation/OperationHost.h"
#include "engine/recovery/RecoveryCode.h"

#include <algorithm>
#include <cerrno>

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
    return SetRepair::Status::Failed;
}

std::vector<std::string> lostFilesOf(const RecoverySet& set, const RecoveryCheck& check) {
    std::vector<std::string> lost;
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        if (check.files[i].lost())
            lost.push_back(set.files[i].name);
    }
    std::sort(lost.begin(), lost.end());
    return lost;
}

void takeRepair(SetRepair& result, const RecoveryRepair& repair) {
    result.status = statusOf(repair.status);
    result.path = repair.path;
    result.systemError = repair.systemError;
    result.moreNeeded = repair.moreNeeded;
    result.rebuilt = repair.rebuilt;
    for (const std::string& path : repair.damagedRecoveryFiles)
        result.passedOver.push_back({fileNameOf(path), RecoverySet::PassedOver::Why::Damaged, 0});
}

// Only the set's own parts are wanted whole.
void markWanted(const RecoverySet& set, const std::string& setName, RecoveryCheck& check) {
    for (std::size_t i = 0; i < set.files.size(); ++i)
        check.files[i].wanted = isPartOfSet(set.files[i].name, setName);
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

SetRepair repairSet(const std::string& givenFolder, const std::string& setName, const SetRepairOptions& options) {
    // No folder is the current one, never the root that a "/" appended would make of it.
    const std::string folder = givenFolder.empty() ? std::string(".") : givenFolder;
    SetRepair result;
    RecoverySet set;
    bool found = false;
    const auto stop = [&] { return options.host && options.host->stopRequested(); };
    if (const int error = readRecoverySet(folder, setName, set, found, result.path, stop); error != 0) {
        result.status = error == ECANCELED ? SetRepair::Status::Stopped : SetRepair::Status::Failed;
        result.systemError = error;
        return result;
    }
    result.recoveryFiles = set.recoveryFiles;
    result.passedOver = set.passedOver;
    result.undescribedParts = set.undescribedParts;
    if (!found)
        return result;
    if (!set.complete()) {
        result.status = SetRepair::Status::Incomplete;
        return result;
    }
    // When a strong hash proves every file later, and their sizes alone show what is lost, the
    // rebuild proves the rest by their CRC32s as it reads them anyway: no reading of every file
    // before it. A guess the CRC32s prove wrong costs that reading after all.
    const bool quickForAll =
        options.provenLater && std::all_of(set.files.begin(), set.files.end(), options.provenLater);
    if (quickForAll && !options.lookOnly) {
        RecoveryCheck guess;
        if (const int error = guessRecoverySetBySizes(folder, set, guess, result.path); error != 0) {
            result.status = SetRepair::Status::Failed;
            result.systemError = error;
            return result;
        }
        markWanted(set, setName, guess);
        if (!guess.whole() && guess.repairable()) {
            const RecoveryRepair repair = repairRecoverySet(folder, set, guess, options.accept, options.host);
            if (repair.status != RecoveryRepair::Status::GuessWrong) {
                result.lostFiles = lostFilesOf(set, guess);
                takeRepair(result, repair);
                return result;
            }
        }
    }
    RecoveryCheck check;
    if (const int error = checkRecoverySet(folder, set, check, result.path, options.provenLater, options.host);
        error != 0) {
        result.status = SetRepair::Status::Failed;
        result.systemError = error;
        return result;
    }
    if (check.stopped) {
        result.status = SetRepair::Status::Stopped;
        return result;
    }
    markWanted(set, setName, check);
    result.lostFiles = lostFilesOf(set, check);
    if (check.whole()) {
        result.status = SetRepair::Status::Whole;
        return result;
    }
    if (!check.repairable()) {
        result.status = SetRepair::Status::NotEnough;
        result.moreNeeded = check.moreNeeded();
        return result;
    }
    if (check.missingSlices > static_cast<std::int64_t>(RecoveryCode::MostLostSlices)) {
        result.status = SetRepair::Status::TooLarge;
        return result;
    }
    if (options.lookOnly) {
        result.status = SetRepair::Status::Repairable;
        return result;
    }
    takeRepair(result, repairRecoverySet(folder, set, check, options.accept, options.host));
    return result;
}
