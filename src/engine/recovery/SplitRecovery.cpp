#include "engine/recovery/SplitRecovery.h"

#include "engine/naming/PartNaming.h"
#include "engine/recovery/PositionedIo.h"

#include <algorithm>
#include <cerrno>
#include <vector>

std::vector<std::string> splitRecoveryFileNames(const std::string& sourceName, std::int64_t recoveryParts) {
    if (recoveryParts <= 0 || recoveryParts > MostRecoverySlices)
        return {};
    std::vector<std::string> names{RecoveryPackets::indexFileName(sourceName)};
    for (const RecoveryPackets::Volume& volume :
         RecoveryPackets::volumeLayout(sourceName, static_cast<std::uint32_t>(recoveryParts)))
        names.push_back(volume.name);
    return names;
}

std::int64_t partsWithBytes(std::int64_t sourceSize, std::int64_t partSize) {
    return partSize > 0 ? (sourceSize + partSize - 1) / partSize : 0;
}

int planSplitRecovery(const FileHandle& source, std::int64_t sourceSize, std::int64_t partSize,
                      const std::string& folder, const std::string& sourceName, std::int64_t recoveryParts,
                      std::unique_ptr<RecoverySetWriter>& writer) {
    writer.reset();
    const std::int64_t count = partsWithBytes(sourceSize, partSize);
    if (count > MostRecoverySlices || recoveryParts > MostRecoverySlices)
        return ERANGE;
    if (count == 0)
        return 0;
    std::vector<RecoveryInputFile> files;
    std::vector<char> head(RecoveryPackets::Hash16kSize);
    for (std::int64_t number = 1; number <= count; ++number) {
        const std::int64_t start = (number - 1) * partSize;
        const std::int64_t length = std::min(partSize, sourceSize - start);
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(length, RecoveryPackets::Hash16kSize));
        if (const int error = readAt(source.fd(), head.data(), wanted, start); error != 0)
            return error;
        files.push_back({sourceName + PartExtension(number), length, Md5::of(head.data(), wanted)});
    }
    const std::int64_t sliceSize = (std::min(partSize, sourceSize) + 3) / 4 * 4;
    writer = std::make_unique<RecoverySetWriter>(folder, sourceName, std::move(files), sliceSize,
                                                 static_cast<std::uint32_t>(recoveryParts));
    return 0;
}
