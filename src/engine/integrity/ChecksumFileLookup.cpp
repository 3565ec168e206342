#include "engine/integrity/ChecksumFileLookup.h"

#include "engine/integrity/JoinVerification.h"
#include "engine/io/RegularFile.h"
#include "engine/naming/PartSets.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

ChecksumFileLook checksumFileBeside(const std::string& firstPart) {
    for (const std::string& path : joinChecksumPathsFor(firstPart)) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return {path, errno};
            continue;
        }
        // A folder under that name is plainly no checksum file; a FIFO or a device may be meant
        // as one, and is refused rather than passed over.
        if (!S_ISDIR(status.st_mode))
            return {path, notRegularFileError(status.st_mode)};
    }
    return {};
}

ChecksumRunLook checksumFileNamesRun(const std::string& checksumPath, const std::string& firstPart) {
    const JoinChecksumsLoading loading = loadJoinChecksums(checksumPath, partSetPath(firstPart));
    if (!loading.checksums)
        return {false, loading.systemError};
    // Its parts come in part-number order: one range from .001 is the whole run.
    const std::vector<PartGap> ranges = partRanges(loading.checksums->partPaths);
    return {ranges.size() == 1 && ranges.front().first == 1, 0};
}
