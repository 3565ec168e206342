#include "engine/recovery/SetRepair.h"

#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"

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
    case RecoveryRepair::Status::Failed:
        break;
    }
    return SetRepair::Status::Failed;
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
    if (const int error = readRecoverySet(folder, setName, set, found, result.path); error != 0) {
        result.status = SetRepair::Status::Failed;
        result.systemError = error;
        return result;
    }
    result.recoveryFiles = set.recoveryFiles;
    if (!found)
        return result;
    if (!set.complete()) {
        result.status = SetRepair::Status::Incomplete;
        return result;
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
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        const std::vector<bool>& good = check.files[i].goodSlices;
        if (std::find(good.begin(), good.end(), false) != good.end())
            result.lostFiles.push_back(set.files[i].name);
    }
    std::sort(result.lostFiles.begin(), result.lostFiles.end());
    if (check.whole()) {
        result.status = SetRepair::Status::Whole;
        return result;
    }
    if (!check.repairable()) {
        result.status = SetRepair::Status::NotEnough;
        result.moreNeeded = check.moreNeeded();
        return result;
    }
    if (options.lookOnly) {
        result.status = SetRepair::Status::Repairable;
        return result;
    }
    const RecoveryRepair repair = repairRecoverySet(folder, set, check, options.accept, options.host);
    result.status = statusOf(repair.status);
    result.path = repair.path;
    result.systemError = repair.systemError;
    result.moreNeeded = repair.moreNeeded;
    result.rebuilt = repair.rebuilt;
    return result;
}
