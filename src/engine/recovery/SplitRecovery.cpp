#include "engine/recovery/SplitRecovery.h"

#include "engine/io/PositionedIo.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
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

namespace {

// Fine slices: about this many in the set, as the PAR2 tools make them by default.
constexpr std::int64_t FineSlicesWanted = 2000;

std::int64_t wholeWords(std::int64_t bytes) {
    return (bytes + 3) / 4 * 4;
}

std::int64_t slicesOver(const std::vector<RecoveryInputFile>& files, std::int64_t sliceSize) {
    std::int64_t count = 0;
    for (const RecoveryInputFile& file : files)
        count += (file.length + sliceSize - 1) / sliceSize;
    return count;
}

// The slice size for about FineSlicesWanted slices in all, fewer than the format's limit however
// many files each begin a slice of their own. Slices of a few KiB and more are whole 64-byte
// blocks of MD5, so that a file's hash and its slices' are made in one sweep (Md5Pair).
std::int64_t fineSliceSize(const std::vector<RecoveryInputFile>& files, std::int64_t total) {
    constexpr std::int64_t Md5Block = 64;
    std::int64_t sliceSize = wholeWords(std::max<std::int64_t>((total + FineSlicesWanted - 1) / FineSlicesWanted, 4));
    if (sliceSize >= 64 * Md5Block)
        sliceSize = (sliceSize + Md5Block - 1) / Md5Block * Md5Block;
    while (slicesOver(files, sliceSize) > MostRecoverySlices)
        sliceSize = wholeWords(sliceSize + sliceSize / 4 + 1);
    return sliceSize;
}

} // namespace

int planSplitRecovery(const FileHandle& source, std::int64_t sourceSize, std::int64_t partSize,
                      const std::string& folder, const std::string& sourceName, const RecoveryAmount& amount,
                      std::unique_ptr<RecoverySetWriter>& writer) {
    writer.reset();
    const std::int64_t count = partsWithBytes(sourceSize, partSize);
    if (count > MostRecoverySlices || amount.parts > MostRecoverySlices || amount.percent > 100)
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
    if (amount.percent <= 0) {
        const std::int64_t sliceSize = wholeWords(std::min(partSize, sourceSize));
        writer = std::make_unique<RecoverySetWriter>(folder, sourceName, std::move(files), sliceSize,
                                                     static_cast<std::uint32_t>(amount.parts));
        return 0;
    }
    // The slices past the first window of each are read again from the source, on a descriptor of
    // their own, as the split closes its own before the recovery files are finished.
    const int copy = ::fcntl(source.fd(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return errno;
    auto readBack = std::make_shared<FileHandle>(copy, source.path());
    const std::int64_t sliceSize = fineSliceSize(files, sourceSize);
    const std::int64_t slices = slicesOver(files, sliceSize);
    const std::int64_t recoverySlices = std::max<std::int64_t>(1, (slices * amount.percent + 99) / 100);
    writer = std::make_unique<RecoverySetWriter>(
        folder, sourceName, std::move(files), sliceSize, static_cast<std::uint32_t>(recoverySlices), RecoverySumsBudget,
        [readBack, partSize](std::size_t file, std::int64_t offset, char* bytes, std::size_t size) {
            return readAt(readBack->fd(), bytes, size, static_cast<std::int64_t>(file) * partSize + offset);
        });
    return 0;
}
