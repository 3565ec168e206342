/*
 * Builds the recovery files of a set while the set's files stream past in chunks. The constructor
 * fixes the volumes' layout, each file's id, the id order that numbers every slice of the set, and
 * the main packet, whose MD5 is the set id. begin() creates and sizes every volume under a
 * temporary name and prepares either RecoverySums or, when a read-back function is given,
 * RecoveryWindows. The three lanes from lanes() each see every chunk: one takes file and slice
 * hashes, one slice CRCs, one the recovery sums. finish() completes the sums, writes packet
 * headers and critical packets, writes the index, and renames everything into place; the
 * destructor removes temporaries of an unfinished run.
 */
#include "engine/recovery/RecoverySetWriter.h"

#include "engine/io/Buffers.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PositionedIo.h"
#include "engine/recovery/RecoveryCode.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <numeric>
#include <unistd.h>

namespace {

// Each recovery slice packet is a header, a 4-byte exponent, then exactly one slice of data.
constexpr std::int64_t RecoveryPacketOverhead = RecoveryPackets::HeaderSize + 4; // header, exponent

const char* const CreatorText = "Brimvale Parcelon";

// File ids are ordered as 128-bit little-endian numbers.
bool idBefore(const Md5Digest& a, const Md5Digest& b) {
    // Comparing the bytes from the last to the first makes byte 15 the most significant, so ids
    // are ordered by their final byte before any earlier one.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// Feeds `count` zero bytes to `hash`.
void hashZeros(Md5& hash, std::int64_t count) {
    // Hashed in steps of at most 64 KiB from one shared zero buffer; a count of zero or less adds
    // nothing.
    static const char zeros[65536] = {};
    for (; count > 0; count -= static_cast<std::int64_t>(sizeof zeros))
        hash.update(zeros, static_cast<std::size_t>(std::min<std::int64_t>(count, sizeof zeros)));
}

} // namespace

RecoverySetWriter::RecoverySetWriter(std::string folder, std::string setName, std::vector<RecoveryInputFile> files,
                                     std::int64_t sliceSize, std::uint32_t recoverySlices, std::size_t sumsInMemory,
                                     FileReadBack readBack)
    : m_folder(std::move(folder))
    , m_setName(std::move(setName))
    , m_files(std::move(files))
    , m_states(m_files.size())
    , m_sliceSize(sliceSize)
    , m_recoverySlices(recoverySlices)
    , m_sumsInMemory(sumsInMemory)
    , m_sliceHashes(recoverySlices)
    , m_readBack(std::move(readBack)) {
    // Sets of fine slices are named as the PAR2 tools name theirs, to the digit.
    const std::size_t leastDigits = m_readBack ? 1 : 2;
    // Volumes are listed in layout order, index excluded; the index is written separately by
    // finish().
    for (const RecoveryPackets::Volume& layout :
         RecoveryPackets::volumeLayout(m_setName, m_recoverySlices, leastDigits))
        m_volumes.push_back({layout, {}, {}});
    // A file's constant follows from its id's place in the set, so every id is known up front.
    for (const RecoveryInputFile& file : m_files)
        m_ids.push_back(RecoveryPackets::fileId(file.hash16k, static_cast<std::uint64_t>(file.length), file.name));
    m_order.resize(m_files.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Files keep their given positions in `m_files`, while `m_order` lists those positions by id,
    // which is the order of the main packet and of slice numbering.
    std::sort(m_order.begin(), m_order.end(),
              [&](std::size_t a, std::size_t b) { return idBefore(m_ids[a], m_ids[b]); });
    m_firstSlice.resize(m_files.size());
    // Slices are numbered across the set in id order. With files A (3 slices) and B (2 slices),
    // B's id first: firstSlice[B] = 0, firstSlice[A] = 2, and m_sliceAt is (B,0), (B,1), (A,0),
    // (A,1), (A,2).
    for (const std::size_t index : m_order) {
        m_firstSlice[index] = m_sliceAt.size();
        m_states[index].slices.resize(static_cast<std::size_t>(slicesOf(index)));
        for (std::int64_t slice = 0; slice < slicesOf(index); ++slice)
            m_sliceAt.emplace_back(index, slice);
    }
    // The same layout readers parse: 8-byte slice size, 4-byte count, then the ids in set order.
    RecoveryPackets::appendNumber(m_mainBody, static_cast<std::uint64_t>(m_sliceSize), 8);
    RecoveryPackets::appendNumber(m_mainBody, m_files.size(), 4);
    for (const std::size_t index : m_order)
        m_mainBody.append(reinterpret_cast<const char*>(m_ids[index].data()), 16);
    m_setId = Md5::of(m_mainBody.data(), m_mainBody.size());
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

// Rounds up: a length of 10 with slices of 4 gives 3; an empty file gives 0. The slice size must
// be above zero.
std::int64_t RecoverySetWriter::slicesOf(std::size_t file) const {
    return (m_files[file].length + m_sliceSize - 1) / m_sliceSize;
}

// Records where it failed and returns the errno, so call sites can end with `return fail(...)`.
int RecoverySetWriter::fail(const std::string& path, int error) {
    m_failedPath = path;
    m_failedReading = false;
    return error;
}

int RecoverySetWriter::fail(const LaneFailure& failure) {
    // A failure with no path is charged to the set's base path; whether it came from reading is
    // kept from the failure.
    fail(failure.path.empty() ? m_folder + m_setName : failure.path, failure.error);
    m_failedReading = failure.reading;
    return failure.error;
}

// Each lane first runs misfit. Chunks past the last file are only checked and never reach the
// lane. An out-of-memory error in a lane becomes ENOMEM, and an error without a path gets the
// set's base path.
ByteRing::Lane RecoverySetWriter::onSetFiles(LaneFailure (RecoverySetWriter::*lane)(const LaneChunk&)) {
    return [this, lane](const LaneChunk& chunk) {
        LaneFailure failure = misfit(chunk);
        if (failure.error == 0 && chunk.file < m_files.size()) {
            try {
                failure = (this->*lane)(chunk);
            } catch (const std::bad_alloc&) {
                failure = {ENOMEM, {}};
            }
        }
        if (failure.error != 0 && failure.path.empty())
            failure.path = m_folder + m_setName;
        return failure;
    };
}

// A file of length 100 sent a chunk at 96 of 8 bytes ends at 104 and fails with EIO, as does a
// chunk marked as ending the file at 90. An empty chunk past the last file is accepted.
LaneFailure RecoverySetWriter::misfit(const LaneChunk& chunk) const {
    // A source that grew under the split: bytes past the set's last file.
    if (chunk.file >= m_files.size())
        return chunk.size == 0 ? LaneFailure{} : LaneFailure{EIO, m_folder + m_setName};
    const RecoveryInputFile& file = m_files[chunk.file];
    const std::int64_t end = chunk.offset + static_cast<std::int64_t>(chunk.size);
    if (end > file.length || (chunk.endsFile && end != file.length))
        return {EIO, m_folder + file.name};
    return {};
}

// Each lane keeps its own position members (digest, CRC, sums), so none depends on another's
// progress through a file.
std::vector<ByteRing::Lane> RecoverySetWriter::lanes() {
    return {onSetFiles(&RecoverySetWriter::digestChunk), onSetFiles(&RecoverySetWriter::checkSlices),
            onSetFiles(&RecoverySetWriter::sumAnyChunk)};
}

// Clearing `tempPath` makes a second call harmless. finish() clears it for each volume after its
// rename, so renamed volumes are never removed.
void RecoverySetWriter::removeUnfinished() {
    // Only the files this writer created under names of its own (O_EXCL), never a final name.
    for (Volume& volume : m_volumes) {
        static_cast<void>(volume.file.close()); // removed next: its close cannot lose anything
        if (!volume.tempPath.empty())
            ::unlink(volume.tempPath.c_str());
        volume.tempPath.clear();
    }
}

// Slot 0's data starts right after its header and exponent; slot 2's data starts at 2 × (overhead
// + slice size) + overhead. All slots come first in a volume, with the critical packets after the
// last.
std::int64_t RecoverySetWriter::dataOffset(std::uint32_t slot) const {
    return static_cast<std::int64_t>(slot) * (RecoveryPacketOverhead + m_sliceSize) + RecoveryPacketOverhead;
}

int RecoverySetWriter::begin() {
    std::vector<RecoverySums::Home> homes;
    for (Volume& volume : m_volumes) {
        const std::string path = m_folder + volume.layout.name;
        if (const int error = createFileBeside(path, volume.file, volume.tempPath, true); error != 0)
            return fail(path, error);
        const std::int64_t size = volume.layout.count * (RecoveryPacketOverhead + m_sliceSize);
        // Sizing the file up front lets slice data be written at its offset in any order.
        if (retryOnInterrupt([&] { return ::ftruncate(volume.file.fd(), size); }) != 0)
            return fail(volume.tempPath, errno);
        // Homes are pushed volume by volume, slot by slot; takeWindow indexes them by exponent.
        for (std::uint32_t slot = 0; slot < volume.layout.count; ++slot)
            homes.push_back({volume.file.fd(), dataOffset(slot), volume.tempPath});
    }
    int error = 0;
    if (m_readBack) {
        std::vector<std::int64_t> lengths;
        for (const auto& [file, slice] : m_sliceAt)
            lengths.push_back(std::min(m_sliceSize, m_files[file].length - slice * m_sliceSize));
        m_windows =
            std::make_unique<RecoveryWindows>(std::move(lengths), m_sliceSize, m_recoverySlices, m_sumsInMemory);
        m_homes = std::move(homes);
        error = m_windows->allocate();
    } else {
        m_sums = std::make_unique<RecoverySums>(std::move(homes), m_sliceSize, m_sumsInMemory);
        error = m_sums->allocate();
    }
    if (error != 0)
        return fail(m_folder + m_setName, error);
    return 0;
}

LaneFailure RecoverySetWriter::digestChunk(const LaneChunk& chunk) {
    using RecoveryPackets::Hash16kSize;
    // Only a file's first 16 KiB feed the 16k hash; the hash is reset at each file's end.
    if (chunk.offset < static_cast<std::int64_t>(Hash16kSize))
        m_hash16k.update(chunk.data, std::min(chunk.size, Hash16kSize - static_cast<std::size_t>(chunk.offset)));
    FileState& state = m_states[chunk.file];
    const bool sliced = state.slices.size() > 1;
    // A file of more than one slice is hashed through `m_hashes`, which gives each slice's hash
    // and then the file's. Smaller files use only the plain file hash.
    if (sliced)
        hashSlices(chunk);
    else
        m_fileHash.update(chunk.data, chunk.size);
    if (!chunk.endsFile)
        return {};
    const RecoveryInputFile& file = m_files[chunk.file];
    // A file whose first 16 KiB no longer match the hash it was described with fails with EIO.
    if (m_hash16k.digest() != file.hash16k)
        return {EIO, m_folder + file.name};
    m_hash16k.reset();
    ++m_filesEnded;
    if (sliced) {
        // A partly filled last slice is closed with the count of padding bytes: with slices of 4
        // and 2 bytes hashed, 2 are padding.
        if (m_hashedInSlice > 0)
            state.slices[m_hashedSlice].hash = m_hashes.endSecond(m_sliceSize - m_hashedInSlice);
        state.fileHash = m_hashes.endFirst();
        m_hashedSlice = 0;
        m_hashedInSlice = 0;
        return {};
    }
    state.fileHash = m_fileHash.digest();
    // The hash of a file's only slice follows from the file's: it takes the padding's zeros too.
    if (state.slices.size() == 1) {
        // A file of 3 bytes with slices of 4 gets one zero; an empty file has no slices and gets
        // only its file hash.
        hashZeros(m_fileHash, m_sliceSize - file.length);
        state.slices[0].hash = m_fileHash.digest();
    }
    m_fileHash.reset();
    return {};
}

// The chunk is split at slice ends. With slices of 4, 2 bytes already in the slice and a 7-byte
// chunk, 2 bytes close that slice, 4 fill the next, and 1 starts another.
void RecoverySetWriter::hashSlices(const LaneChunk& chunk) {
    std::vector<SliceState>& slices = m_states[chunk.file].slices;
    for (std::size_t at = 0; at < chunk.size;) {
        const std::size_t step = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size - at), m_sliceSize - m_hashedInSlice));
        m_hashes.update(chunk.data + at, step);
        m_hashedInSlice += static_cast<std::int64_t>(step);
        at += step;
        if (m_hashedInSlice == m_sliceSize) {
            slices[m_hashedSlice++].hash = m_hashes.endSecond(0);
            m_hashedInSlice = 0;
        }
    }
}

// Keeps two CRCs per slice: one of the whole slice, and one of only the bytes past the first
// window, to compare with what is read back later. Without windows the window is the whole slice,
// so the second CRC stays 0. With slices of 8 and a window of 3, it covers bytes 3 to 7.
LaneFailure RecoverySetWriter::checkSlices(const LaneChunk& chunk) {
    const std::int64_t window = m_windows ? m_windows->window() : m_sliceSize;
    for (std::size_t at = 0; at < chunk.size;) {
        const std::size_t step = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size - at), m_sliceSize - m_inSlice));
        const char* bytes = chunk.data + at;
        m_crc = crc32Update(m_crc, bytes, step);
        const std::int64_t end = m_inSlice + static_cast<std::int64_t>(step);
        if (end > window) {
            const std::int64_t from = std::max(m_inSlice, window);
            m_laterCrc = crc32Update(m_laterCrc, bytes + (from - m_inSlice), static_cast<std::size_t>(end - from));
        }
        m_inSlice = end;
        at += step;
        if (m_inSlice == m_sliceSize)
            endSlice(chunk.file);
    }
    if (chunk.endsFile) {
        if (m_inSlice > 0)
            endSlice(chunk.file);
        // Slices are counted per file, so the index starts again at each file.
        m_sliceIndex = 0;
    }
    return {};
}

void RecoverySetWriter::endSlice(std::size_t file) {
    SliceState& slice = m_states[file].slices[static_cast<std::size_t>(m_sliceIndex)];
    // The CRC is extended with the padding zeros a short last slice needs, so it matches a
    // full-size slice.
    slice.crc = crc32Zeros(m_crc, m_sliceSize - m_inSlice);
    slice.laterWindowsCrc = m_laterCrc;
    m_crc = 0;
    m_laterCrc = 0;
    m_inSlice = 0;
    ++m_sliceIndex;
}

LaneFailure RecoverySetWriter::sumAnyChunk(const LaneChunk& chunk) {
    return m_windows ? sumChunkInWindows(chunk) : sumChunk(chunk);
}

LaneFailure RecoverySetWriter::sumChunk(const LaneChunk& chunk) {
    // Rounds the byte count up to an even number, so sums work on whole 16-bit words: 5 bytes give
    // 6.
    const std::size_t words = (chunk.size + 1) / 2 * 2;
    for (std::uint32_t slice = 0; slice < m_recoverySlices; ++slice) {
        const std::uint16_t factor = RecoveryCode::factor(m_firstSlice[chunk.file], slice);
        if (LaneFailure failure = m_sums->add(slice, factor, chunk.data, chunk.offset, words, chunk.file == 0);
            failure.error != 0)
            return failure;
    }
    // After the last file the sums are whole: their packets' hashes are made here, beside the
    // digest thread's last work, rather than after it.
    return chunk.endsFile && chunk.file + 1 == m_files.size() ? settleSums() : LaneFailure{};
}

// Slices are numbered across the set, the file's first slice number plus the slice within it, and
// the chunk is split at slice ends as in hashSlices.
LaneFailure RecoverySetWriter::sumChunkInWindows(const LaneChunk& chunk) {
    const std::size_t first = m_firstSlice[chunk.file];
    for (std::size_t at = 0; at < chunk.size;) {
        const std::size_t step = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size - at), m_sliceSize - m_sumInSlice));
        m_windows->add(first + static_cast<std::size_t>(m_sumSlice), chunk.data + at, m_sumInSlice, step);
        m_sumInSlice += static_cast<std::int64_t>(step);
        at += step;
        if (m_sumInSlice == m_sliceSize) {
            m_windows->endSlice();
            ++m_sumSlice;
            m_sumInSlice = 0;
        }
    }
    if (!chunk.endsFile)
        return {};
    // A partly filled last slice is ended when its file ends, and the position resets for the next
    // file.
    if (m_sumInSlice > 0)
        m_windows->endSlice();
    m_sumSlice = 0;
    m_sumInSlice = 0;
    return {};
}

// Each exponent's hash starts from its packet's header part. RecoveryWindows then reads slices
// back through readBackSlice, which takes their CRC, and hands finished window data to takeWindow
// to hash and write.
int RecoverySetWriter::sumLaterWindows(const std::function<bool()>& stopRequested) {
    m_windowHashes.clear();
    for (std::uint32_t slice = 0; slice < m_recoverySlices; ++slice)
        m_windowHashes.push_back(RecoveryPackets::recoverySliceHash(m_setId, slice));
    const LaneFailure failure =
        m_windows->finish([this](std::size_t slice, std::int64_t offset, char* bytes,
                                 std::size_t size) { return readBackSlice(slice, offset, bytes, size); },
                          [this](std::uint32_t exponent, std::int64_t offset, const char* bytes, std::size_t size) {
                              return takeWindow(exponent, offset, bytes, size);
                          },
                          stopRequested);
    if (failure.error != 0)
        return fail(failure);
    for (std::uint32_t slice = 0; slice < m_recoverySlices; ++slice)
        m_sliceHashes[slice] = m_windowHashes[slice].digest();
    // What was read back for the later windows must be what streamed past.
    for (std::size_t file = 0; file < m_files.size(); ++file) {
        for (const SliceState& slice : m_states[file].slices) {
            if (slice.readBackCrc != slice.laterWindowsCrc)
                return fail(m_folder + m_files[file].name, EIO);
        }
    }
    return 0;
}

LaneFailure RecoverySetWriter::readBackSlice(std::size_t slice, std::int64_t offset, char* bytes, std::size_t size) {
    // Turns a slice number of the set into its file and slice within it; the byte read is at that
    // slice's start plus `offset`.
    const auto [file, index] = m_sliceAt[slice];
    if (LaneFailure failure = m_readBack(file, index * m_sliceSize + offset, bytes, size); failure.error != 0)
        return failure;
    SliceState& state = m_states[file].slices[static_cast<std::size_t>(index)];
    state.readBackCrc = crc32Update(state.readBackCrc, bytes, size);
    return {};
}

LaneFailure RecoverySetWriter::takeWindow(std::uint32_t exponent, std::int64_t offset, const char* bytes,
                                          std::size_t size) {
    m_windowHashes[exponent].update(bytes, size);
    // Data goes to the exponent's slot in its volume, `offset` bytes into the slice.
    const RecoverySums::Home& home = m_homes[exponent];
    if (const int error = writeAt(home.fd, bytes, size, home.offset + offset); error != 0)
        return {error, home.path};
    return {};
}

LaneFailure RecoverySetWriter::settleSums() {
    for (std::uint32_t slice = 0; slice < m_recoverySlices; ++slice) {
        // Each exponent's hash starts from its packet's header part, then takes the settled bytes
        // as they are handed out.
        Md5 hash = RecoveryPackets::recoverySliceHash(m_setId, slice);
        if (LaneFailure failure =
                m_sums->settle(slice, [&](const char* bytes, std::size_t size) { hash.update(bytes, size); });
            failure.error != 0)
            return failure;
        m_sliceHashes[slice] = hash.digest();
    }
    return {};
}

// Writes the main packet, then for each file in id order a description (id, file MD5, 16k MD5,
// 8-byte length, padded name) and a checksum packet (id, then per slice a 16-byte MD5 and 4-byte
// CRC), then a creator packet. The layouts are those takeDescription and takeChecksums read.
std::string RecoverySetWriter::criticalPackets() const {
    using namespace RecoveryPackets;
    const Md5Digest& setId = m_setId;
    std::string packets = packet(setId, MainType, m_mainBody);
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
        std::string checksums = digestText(m_ids[index]);
        for (const SliceState& slice : state.slices) {
            checksums += digestText(slice.hash);
            appendNumber(checksums, slice.crc, 4);
        }
        packets += packet(setId, SliceChecksumType, checksums);
    }
    return packets + packet(setId, CreatorType, paddedText(CreatorText));
}

// Fills the gap before each slot's data with its packet header and exponent, then writes the
// critical packets after the last slot. A failed close is reported like a failed write.
int RecoverySetWriter::writeVolume(Volume& volume, const std::string& packets) {
    const int fd = volume.file.fd();
    for (std::uint32_t slot = 0; slot < volume.layout.count; ++slot) {
        const std::uint32_t exponent = volume.layout.firstExponent + slot;
        std::string head =
            RecoveryPackets::PacketHeader(m_setId, RecoveryPackets::RecoverySliceType,
                                          4 + static_cast<std::uint64_t>(m_sliceSize), m_sliceHashes[exponent])
                .bytes();
        RecoveryPackets::appendNumber(head, exponent, 4);
        if (const int error = writeAt(fd, head.data(), head.size(), dataOffset(slot) - RecoveryPacketOverhead);
            error != 0)
            return fail(volume.tempPath, error);
    }
    const std::int64_t end = volume.layout.count * (RecoveryPacketOverhead + m_sliceSize);
    if (const int error = writeAt(fd, packets.data(), packets.size(), end); error != 0)
        return fail(volume.tempPath, error);
    if (const int error = volume.file.close(); error != 0)
        return fail(volume.tempPath, error);
    return 0;
}

int RecoverySetWriter::finish(const std::function<bool()>& stopRequested) {
    // Every file must have ended on the digest lane; otherwise its hashes are missing and the run
    // fails with EIO.
    if (m_filesEnded != m_files.size())
        return fail(m_folder + m_setName, EIO);
    if (m_windows) {
        if (const int error = sumLaterWindows(stopRequested); error != 0)
            return error;
    }
    const std::string packets = criticalPackets();

    for (Volume& volume : m_volumes) {
        if (const int error = writeVolume(volume, packets); error != 0)
            return error;
    }
    const std::string indexPath = m_folder + RecoveryPackets::indexFileName(m_setName);
    FileHandle index;
    std::string indexTemp;
    // The index is written under a temporary name and renamed only after a successful write and
    // close; on any failure the temporary is removed.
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
    // The volumes are renamed after the index. If one rename fails, those already renamed stay
    // under their final names, and the rest are removed by the destructor because `m_finished` is
    // still false.
    for (Volume& volume : m_volumes) {
        const std::string path = m_folder + volume.layout.name;
        if (::rename(volume.tempPath.c_str(), path.c_str()) != 0)
            return fail(path, errno);
        volume.tempPath.clear();
    }
    m_finished = true;
    return 0;
}
