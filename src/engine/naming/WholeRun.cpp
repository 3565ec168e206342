/*
 * Decides whether one file stands for a whole run of parts and, if so, gathers that run from its
 * folder as unselected join candidates, passing on any listing error.
 */
#include "engine/naming/WholeRun.h"

#include "engine/io/FileHandle.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"

#include <sys/stat.h>

RunCandidates runInFolder(const std::string& setPath, bool withSizes) {
    const FolderParts found = partsInFolder(setPath, withSizes);
    RunCandidates run;
    if (found.systemError != 0) {
        run.systemError = found.systemError;
        run.failedPath = found.failedPath;
        return run;
    }
    for (const RecognisedPart& part : found.parts)
        run.parts.push_back({part.path, part.size, false});
    return run;
}

RunCandidates runStandingFor(const std::string& part, bool withSizes) {
    RunCandidates run = runInFolder(partSetPath(part), withSizes);
    // Only a listing that succeeded and found nothing falls back to the file itself, with size 0.
    if (run.systemError == 0 && run.parts.empty())
        run.parts.push_back({part, 0, false});
    return run;
}

bool standsForItsRun(const std::string& path) {
    // An optional without a value also compares unequal to 1, so a name without a part number is
    // refused here.
    if (partNumberOf(fileNameOf(path)) != 1)
        return false;
    struct stat status {};
    const std::string secondPart = partSetPath(path) + PartExtension(2);
    return (::stat(secondPart.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) || recoveryFilesBeside(path);
}

bool recoveryFilesBeside(const std::string& part) {
    const std::string setPath = partSetPath(part);
    struct stat status {};
    return !setPath.empty() && ::stat((setPath + ".par2").c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
