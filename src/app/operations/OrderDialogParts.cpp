/*
 * Sorts a join's parts for the order dialog into those a readable checksum file names, which stay
 * offered in their list order, and the rest, whose bare file names go into the note beneath the
 * list.
 */
#include "app/operations/OrderDialogParts.h"

#include "core/StringLists.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/io/FileHandle.h"
#include "engine/naming/PartSets.h"

#include <algorithm>

OrderDialogParts orderDialogParts(const std::vector<std::string>& parts,
                                  const std::optional<std::string>& checksumFile) {
    OrderDialogParts result;
    result.offered = toQStringList(parts);
    // With no checksum file, no parts, a load that yields no checksums or a file naming no parts,
    // every part is offered and checksumName stays empty.
    if (!checksumFile || parts.empty())
        return result;
    const JoinChecksumsLoading loading = loadJoinChecksums(*checksumFile, partSetPath(parts.front()));
    if (!loading.checksums || loading.checksums->partPaths.empty())
        return result;
    const std::vector<std::string> notNamed = filesNotNamed(parts, *loading.checksums);
    if (notNamed.empty())
        return result;
    result.offered.clear();
    // Rebuilt from the parts so the offered ones keep the caller's order.
    for (const std::string& part : parts) {
        if (std::find(notNamed.begin(), notNamed.end(), part) == notNamed.end())
            result.offered.append(QString::fromStdString(part));
        else
            result.leftOutNames.append(QString::fromStdString(fileNameOf(part)));
    }
    result.checksumName = QString::fromStdString(fileNameOf(*checksumFile));
    return result;
}
