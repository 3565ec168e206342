#include "engine/recovery/RecoverySetWriter.h"

#include "engine/io/ChunkCopier.h"
#include "engine/recovery/Gf16.h"
#include "engine/recovery/PositionedIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <unistd.h>

namespace {

constexpr std::size_t Hash16kSize = 16384;
constexpr std::size_t PageAlignment = 4096;
constexpr std::int64_t RecoveryPacketOverhead = RecoveryPackets::HeaderSize + 4; // header, exponent

const char* const CreatorText = "Brimvale Parcelon";

// File ids are ordered as 128-bit little-endian numbers.
bool idBefore(const Md5Digest& a, const Md5Digest& b) {
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// aligned_alloc takes only whole pages.
char* pageAlignedBuffer(std::size_t size) {
    const std::size_t pages = (size + PageAlignment - 1) / PageAlignment;
    return static_cast<char*>(std::aligned_alloc(PageAlignment, std::max<std::size_t>(pages, 1) * PageAlignment));
}

} // namespace

RecoverySetWriter::RecoverySetWriter(std::string folder, std::string setName, std::vector<RecoveryInputFile> files,
                                     std::int64_t sliceSize, std::uint32_t recoverySlices)
    : m_folder(std::move(folder))
    , m_setName(std::move(setName))
    , m_files(std::move(files))
    , m_states(m_files.size())
    , m_constants(m_files.size())
    , m_sliceSize(sliceSize)
    , m_recoverySlices(recoverySlices) {
    for (const RecoveryPackets::Volume& layout : RecoveryPackets::volumeLayout(m_setName, m_recoverySlices))
        m_volumes.push_back({layout, {}, {}});
    // A file's constant follows from its id's place in the set, so every id is known up front.
    for (const RecoveryInputFile& file : m_files)
        m_ids.push_back(RecoveryPackets::fileId(file.hash16k, static_cast<std::uint64_t>(file.length), file.name));
    m_order.resize(m_files.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    std::sort(m_order.begin(), m_order.end(),
              [&](std::size_t a, std::size_t b) { return idBefore(m_ids[a], m_ids[b]); });
    for (std::size_t place = 0; place < m_order.size(); ++place)
        m_constants[m_order[place]] = RecoveryPackets::inputConstant(place);
}

RecoverySetWriter::~RecoverySetWriter() {
    if (!m_finished)
        removeUnfinished();
}

std::vector<std::string> RecoverySetWriter::fileNames() const {
    std::vector<std::string> names{RecoveryPackets::indexFileName(m_setName)};
    for (const Volume& volume : m_volumes)
        names.push_back(volume.layout.name);
    return names;
}

int RecoverySetWriter::fail(const std::string& path, int error) {
    m_failedPath = path;
    return error;
}

void RecoverySetWriter::removeUnfinished() {
    // Only the files this writer created under names of its own (O_EXCL), never a final name.
    for (Volume& volume : m_volumes) {
        static_cast<void>(volume.file.close()); // removed next: its close cannot lose anything
        if (!volume.tempPath.empty())
            ::unlink(volume.tempPath.c_str());
        volume.tempPath.clear();
    }
}

std::int64_t RecoverySetWriter::dataOffset(std::uint32_t slot) const {
    return static_cast<std::int64_t>(slot) * (RecoveryPacketOverhead + m_sliceSize) + RecoveryPacketOverhead;
}

int RecoverySetWriter::begin() {
    m_stage.reset(pageAlignedBuffer(BufferSize));
    m_sum.reset(pageAlignedBuffer(BufferSize));
    if (!m_stage || !m_sum)
        return fail(m_folder + m_setName, ENOMEM);
    for (Volume& volume : m_volumes) {
        const std::string path = m_folder + volume.layout.name;
        if (const int error = createFileBeside(path, volume.file, volume.tempPath, true); error != 0)
            return fail(path, error);
        const std::int64_t size = volume.layout.count * (RecoveryPacketOverhead + m_sliceSize);
        if (::ftruncate(volume.file.fd(), size) != 0)
            return fail(volume.tempPath, errno);
    }
    return 0;
}

int RecoverySetWriter::take(const char* data, std::size_t size) {
    if (m_current >= m_files.size())
        return fail(m_folder + m_setName, EIO);
    const RecoveryInputFile& file = m_files[m_current];
    if (m_stageOffset + static_cast<std::int64_t>(m_stageFill + size) > file.length)
        return fail(m_folder + file.name, EIO);
    while (size > 0) {
        const std::size_t step = std::min(size, BufferSize - m_stageFill);
        std::memcpy(m_stage.get() + m_stageFill, data, step);
        m_stageFill += step;
        data += step;
        size -= step;
        if (m_stageFill == BufferSize) {
            if (const int error = flushStage(); error != 0)
                return error;
        }
    }
    return 0;
}

int RecoverySetWriter::flushStage() {
    const std::int64_t position = m_stageOffset;
    const std::size_t already = static_cast<std::size_t>(std::min<std::int64_t>(position, Hash16kSize));
    if (already < Hash16kSize)
        m_hash16k.update(m_stage.get(), std::min(m_stageFill, Hash16kSize - already));
    m_fileHash.update(m_stage.get(), m_stageFill);
    m_crc = crc32Update(m_crc, m_stage.get(), m_stageFill);

    // The words of the slice: an odd byte at the file's end is followed by the padding's zero.
    std::size_t bytes = m_stageFill;
    if (bytes % 2 != 0)
        m_stage.get()[bytes++] = 0;
    const bool first = m_current == 0;
    for (std::uint32_t slice = 0, slot = 0, v = 0; slice < m_recoverySlices; ++slice, ++slot) {
        if (slot == m_volumes[v].layout.count) {
            ++v;
            slot = 0;
        }
        Volume& volume = m_volumes[v];
        const std::int64_t offset = dataOffset(slot) + position;
        const std::uint16_t factor = Gf16::power(m_constants[m_current], slice);
        if (!first) {
            if (const int error = readAt(volume.file.fd(), m_sum.get(), bytes, offset); error != 0)
                return fail(volume.tempPath, error);
        }
        Gf16::multiplyRegion(factor, m_stage.get(), m_sum.get(), bytes, !first);
        if (const int error = writeAt(volume.file.fd(), m_sum.get(), bytes, offset); error != 0)
            return fail(volume.tempPath, error);
    }
    m_stageOffset += static_cast<std::int64_t>(m_stageFill);
    m_stageFill = 0;
    return 0;
}

int RecoverySetWriter::endFile() {
    if (m_current >= m_files.size())
        return fail(m_folder + m_setName, EIO);
    if (const int error = flushStage(); error != 0)
        return error;
    const RecoveryInputFile& file = m_files[m_current];
    FileState& state = m_states[m_current];
    if (m_stageOffset != file.length || m_hash16k.digest() != file.hash16k)
        return fail(m_folder + file.name, EIO);
    state.fileHash = m_fileHash.digest();
    // The slice's checksums take the padding's zeros too.
    Md5 sliceHash(m_fileHash);
    std::memset(m_stage.get(), 0, BufferSize);
    for (std::int64_t left = m_sliceSize - file.length; left > 0;) {
        const std::size_t step = static_cast<std::size_t>(std::min<std::int64_t>(left, BufferSize));
        sliceHash.update(m_stage.get(), step);
        m_crc = crc32Update(m_crc, m_stage.get(), step);
        left -= static_cast<std::int64_t>(step);
    }
    state.sliceHash = sliceHash.digest();
    state.sliceCrc = m_crc;

    ++m_current;
    m_stageOffset = 0;
    m_fileHash.reset();
    m_hash16k.reset();
    m_crc = 0;
    return 0;
}

std::string RecoverySetWriter::criticalPackets(const Md5Digest& setId, const std::string& mainBody) const {
    using namespace RecoveryPackets;
    std::string packets = packet(setId, MainType, mainBody);
    for (const std::size_t index : m_order) {
        const RecoveryInputFile& file = m_files[index];
        const FileState& state = m_states[index];
        const auto digestText = [](const Md5Digest& digest) {
            return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
        };
        std::string description = digestText(m_ids[index]) + digestText(state.fileHash) + digestText(file.hash16k);
        appendNumber(description, static_cast<std::uint64_t>(file.length), 8);
        description += paddedText(file.name);
        packets += packet(setId, FileDescriptionType, description);
        std::string checksums = digestText(m_ids[index]) + digestText(state.sliceHash);
        appendNumber(checksums, state.sliceCrc, 4);
        packets += packet(setId, SliceChecksumType, checksums);
    }
    return packets + packet(setId, CreatorType, paddedText(CreatorText));
}

int RecoverySetWriter::writeVolume(Volume& volume, const std::string& packets, const Md5Digest& setId) {
    const int fd = volume.file.fd();
    for (std::uint32_t slot = 0; slot < volume.layout.count; ++slot) {
        const std::uint32_t exponent = volume.layout.firstExponent + slot;
        std::string exponentBytes;
        RecoveryPackets::appendNumber(exponentBytes, exponent, 4);
        Md5 hash;
        hash.update(setId.data(), setId.size());
        hash.update(RecoveryPackets::RecoverySliceType, 16);
        hash.update(exponentBytes.data(), exponentBytes.size());
        const std::int64_t start = dataOffset(slot);
        for (std::int64_t done = 0; done < m_sliceSize;) {
            const std::size_t step = static_cast<std::size_t>(std::min<std::int64_t>(m_sliceSize - done, BufferSize));
            if (const int error = readAt(fd, m_sum.get(), step, start + done); error != 0)
                return fail(volume.tempPath, error);
            hash.update(m_sum.get(), step);
            done += static_cast<std::int64_t>(step);
        }
        const std::string head = RecoveryPackets::header(setId, RecoveryPackets::RecoverySliceType,
                                                         4 + static_cast<std::uint64_t>(m_sliceSize), hash.digest()) +
                                 exponentBytes;
        if (const int error = writeAt(fd, head.data(), head.size(), start - RecoveryPacketOverhead); error != 0)
            return fail(volume.tempPath, error);
    }
    const std::int64_t end = volume.layout.count * (RecoveryPacketOverhead + m_sliceSize);
    if (const int error = writeAt(fd, packets.data(), packets.size(), end); error != 0)
        return fail(volume.tempPath, error);
    if (const int error = volume.file.close(); error != 0)
        return fail(volume.tempPath, error);
    return 0;
}

int RecoverySetWriter::finish() {
    if (m_current != m_files.size())
        return fail(m_folder + m_setName, EIO);
    std::string mainBody;
    RecoveryPackets::appendNumber(mainBody, static_cast<std::uint64_t>(m_sliceSize), 8);
    RecoveryPackets::appendNumber(mainBody, m_files.size(), 4);
    for (const std::size_t index : m_order)
        mainBody.append(reinterpret_cast<const char*>(m_ids[index].data()), 16);
    const Md5Digest setId = Md5::of(mainBody.data(), mainBody.size());
    const std::string packets = criticalPackets(setId, mainBody);

    for (Volume& volume : m_volumes) {
        if (const int error = writeVolume(volume, packets, setId); error != 0)
            return error;
    }
    const std::string indexPath = m_folder + RecoveryPackets::indexFileName(m_setName);
    FileHandle index;
    std::string indexTemp;
    if (const int error = createFileBeside(indexPath, index, indexTemp); error != 0)
        return fail(indexPath, error);
    int error = writeAll(index.fd(), packets.data(), static_cast<std::int64_t>(packets.size()));
    if (const int closeError = index.close(); error == 0)
        error = closeError;
    if (error == 0 && ::rename(indexTemp.c_str(), indexPath.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(indexTemp.c_str());
        return fail(indexPath, error);
    }
    for (Volume& volume : m_volumes) {
        const std::string path = m_folder + volume.layout.name;
        if (::rename(volume.tempPath.c_str(), path.c_str()) != 0)
            return fail(path, errno);
        volume.tempPath.clear();
    }
    m_finished = true;
    return 0;
}
