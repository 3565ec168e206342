#pragma once

#include "engine/integrity/Md5.h"
#include "engine/integrity/Md5Pair.h"
#include "engine/io/Buffers.h"
#include "engine/io/ByteRing.h"
#include "engine/io/FileHandle.h"
#include "engine/recovery/RecoveryPackets.h"
#include "engine/recovery/RecoverySums.h"
#include "engine/recovery/RecoveryWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A file of the set as it is known before its bytes are streamed: what identifies it in the set.
struct RecoveryInputFile {
    std::string name; // without folder
    std::int64_t length = 0;
    Md5Digest hash16k{}; // MD5 of its first 16 KiB
};

// Writes the recovery files of a set of files whose bytes pass through a ByteRing once, one file
// after the other in the order given, each a file of the ring: NAME.par2 and the recovery volumes.
// Three lanes of the ring work on them (the MD5 of each file; the CRC32 and MD5 of each slice; the
// recovery sums), so the copy goes on meanwhile; files of the ring past the set must be empty.
// Two layouts of the sums keep memory bounded whatever the recovery data: for files of one slice
// each, the slices are summed up in memory as far as `sumsInMemory` bytes allow, the rest in the
// unfinished volumes on the disk (under names of their own); for files of many fine slices (given
// `readBack`), one window of every slice's bytes is summed in memory at a time, the first from the
// bytes streaming past, each later one from the files read back (RecoveryWindows), whose bytes
// must match those streamed. The volumes get their final names only in finish(). A writer
// destroyed before finish() removes its unfinished volumes.
class RecoverySetWriter {
public:
    // Reads `size` bytes of file `file` (its index in `files`) again from `offset`: no error, or
    // the one of the file it read.
    using FileReadBack =
        std::function<LaneFailure(std::size_t file, std::int64_t offset, char* bytes, std::size_t size)>;

    // `files` non-empty, none of length 0; without `readBack` none longer than `sliceSize` (a
    // multiple of 4).
    RecoverySetWriter(std::string folder, std::string setName, std::vector<RecoveryInputFile> files,
                      std::int64_t sliceSize, std::uint32_t recoverySlices,
                      std::size_t sumsInMemory = RecoverySumsBudget, FileReadBack readBack = {});
    ~RecoverySetWriter();
    RecoverySetWriter(const RecoverySetWriter&) = delete;
    RecoverySetWriter& operator=(const RecoverySetWriter&) = delete;

    // The final names of every file the set consists of (index first).
    std::vector<std::string> fileNames() const;

    // Each returns 0 or the errno, with failedPath() naming the file. EIO also when the bytes do
    // not match what the file was announced as (it changed while it was read).
    int begin();
    // After begin(): the lanes for the ring the files pass through. The ring must end before this
    // writer; a lane's failure names the file, and EIO the file whose bytes do not match.
    std::vector<ByteRing::Lane> lanes();
    // Once the ring has finished without a failure. `stopRequested`, when given, is asked from the
    // calling thread while the later windows are summed; ECANCELED when it said stop (the
    // unfinished volumes then go with the writer).
    int finish(const std::function<bool()>& stopRequested = {});

    const std::string& failedPath() const { return m_failedPath; }
    // The failure was in reading failedPath(), not in writing it.
    bool failedReading() const { return m_failedReading; }

private:
    struct Volume {
        RecoveryPackets::Volume layout;
        FileHandle file;
        std::string tempPath;
    };
    struct SliceState {
        Md5Digest hash{};
        std::uint32_t crc = 0;
        std::uint32_t laterWindowsCrc = 0; // of its bytes past the first window, to check what is read back
        std::uint32_t readBackCrc = 0;     // of those bytes as read back
    };
    struct FileState {
        Md5Digest fileHash{};
        std::vector<SliceState> slices;
    };

    int fail(const std::string& path, int error);
    int fail(const LaneFailure& failure);
    // Runs `lane` on chunks of the set's files only, and names the set for a failure without a
    // file.
    ByteRing::Lane onSetFiles(LaneFailure (RecoverySetWriter::*lane)(const LaneChunk&));
    // EIO when the chunk is not within the file it belongs to as announced.
    LaneFailure misfit(const LaneChunk& chunk) const;
    LaneFailure digestChunk(const LaneChunk& chunk);
    // The MD5s of a file of many slices and of each slice.
    void hashSlices(const LaneChunk& chunk);
    LaneFailure checkSlices(const LaneChunk& chunk);
    void endSlice(std::size_t file);
    LaneFailure sumChunk(const LaneChunk& chunk);
    LaneFailure sumChunkInWindows(const LaneChunk& chunk);
    LaneFailure sumAnyChunk(const LaneChunk& chunk);
    // Once every file is streamed: the windows past the first, from the files read back, and the
    // recovery slices' packet hashes.
    int sumLaterWindows(const std::function<bool()>& stopRequested);
    std::int64_t slicesOf(std::size_t file) const;
    // The recovery slices' bytes of the later windows, from the files read back.
    LaneFailure readBackSlice(std::size_t slice, std::int64_t offset, char* bytes, std::size_t size);
    LaneFailure takeWindow(std::uint32_t exponent, std::int64_t offset, const char* bytes, std::size_t size);
    std::int64_t dataOffset(std::uint32_t slot) const; // of the slot-th slice within its volume
    // Once every file is summed up: the sums kept in memory go to their volumes, and each
    // recovery slice's packet hash is made.
    LaneFailure settleSums();
    // The recovery packets' headers and the critical packets; closes the volume.
    int writeVolume(Volume& volume, const std::string& criticalPackets);
    // Main, file description and slice checksum packets of every file, and the creator packet.
    std::string criticalPackets() const;
    void removeUnfinished();

    std::string m_folder;
    std::string m_setName;
    std::vector<RecoveryInputFile> m_files;
    std::vector<FileState> m_states; // each field written by one thread, read after finish()
    std::vector<Md5Digest> m_ids;
    std::vector<std::size_t> m_order;                            // the files by id: their order in the set
    std::vector<std::size_t> m_firstSlice;                       // per file, the constant index of its first slice
    std::vector<std::pair<std::size_t, std::int64_t>> m_sliceAt; // per constant index: file, slice of it
    std::int64_t m_sliceSize;
    std::uint32_t m_recoverySlices;
    std::size_t m_sumsInMemory;
    std::string m_mainBody;
    Md5Digest m_setId{};
    std::vector<Md5Digest> m_sliceHashes; // of each recovery slice's packet, once summed up
    std::vector<Volume> m_volumes;
    std::unique_ptr<RecoverySums> m_sums;
    FileReadBack m_readBack;
    std::unique_ptr<RecoveryWindows> m_windows;
    std::vector<RecoverySums::Home> m_homes; // by exponent, with m_windows
    std::vector<Md5> m_windowHashes;         // per recovery slice, while its windows are written

    // The digest lane's.
    std::size_t m_filesEnded = 0;
    Md5 m_fileHash;   // of a file of one slice
    Md5Pair m_hashes; // of a file of many slices, and of each of them
    std::size_t m_hashedSlice = 0;
    std::int64_t m_hashedInSlice = 0;
    Md5 m_hash16k;
    // The slice thread's.
    std::int64_t m_inSlice = 0; // bytes of the current slice so far
    std::int64_t m_sliceIndex = 0;
    std::uint32_t m_crc = 0;
    std::uint32_t m_laterCrc = 0;
    // The sum thread's.
    std::int64_t m_sumSlice = 0;
    std::int64_t m_sumInSlice = 0;

    std::string m_failedPath;
    bool m_failedReading = false;
    bool m_finished = false;
};
