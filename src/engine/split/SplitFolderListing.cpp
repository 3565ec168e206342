/*
 * Lists a split's destination folder once and sorts each entry named after the source into CSV
 * parts, companion files (batch, script, checksum), recovery files or ordinary parts; every other
 * entry is ignored. The listing is cleared first, then filled entry by entry, and both part lists
 * are sorted by number at the end. A failed open or read returns its errno instead of a partial
 * listing.
 */
#include "engine/split/SplitFolderListing.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/io/InterruptRetry.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RecoverySet.h"
#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinShellScript.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>

// Linear search over the companion names listSplitFolder found.
bool SplitFolderListing::holds(const std::string& companionName) const {
    return std::find(companions.begin(), companions.end(), companionName) != companions.end();
}

std::vector<std::string> companionNamesOf(const std::string& sourceName) {
    return {rejoinBatchFileName(sourceName), rejoinScriptFileName(sourceName), checksumFilePath(sourceName)};
}

int listSplitFolder(const std::string& folder, const std::string& sourceName, SplitFolderListing& listing) {
    // Cleared first so that a failed listing keeps nothing from an earlier call.
    listing = {};
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(retryOnInterrupt([&] { return ::opendir(folder.c_str()); }),
                                                  &::closedir);
    if (!dir)
        return errno;
    const std::vector<std::string> companionNames = companionNamesOf(sourceName);
    for (;;) {
        // readdir returns NULL at the end and on an error; only errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return errno;
            break;
        }
        const std::string name = entry->d_name;
        // CSV part names are tested first, so such an entry is never also filed as a companion,
        // recovery file or ordinary part.
        if (const std::optional<std::int64_t> number = csvPartNumberOf(name, sourceName)) {
            listing.csvParts.push_back({name, *number});
            continue;
        }
        // Every test below needs the source name as the prefix.
        if (!name.starts_with(sourceName))
            continue;
        if (std::find(companionNames.begin(), companionNames.end(), name) != companionNames.end()) {
            listing.companions.push_back(name);
            continue;
        }
        if (isRecoveryFileOf(name, sourceName)) {
            listing.recoveryFiles.push_back(name);
            continue;
        }
        const std::optional<std::int64_t> number = partNumberOf(name);
        // Keeps only names exactly as long as sourceName plus the extension its number would get,
        // so any extra text between them disqualifies the entry.
        if (number && name.size() == sourceName.size() + PartExtension(*number).size())
            listing.parts.push_back({name, *number});
    }
    // readdir returns entries in no set order, so both lists are sorted by part number.
    for (std::vector<SplitFolderListing::Part>* parts : {&listing.parts, &listing.csvParts})
        std::sort(parts->begin(), parts->end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return 0;
}
