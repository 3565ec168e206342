#pragma once

#include "engine/io/Buffers.h"
#include "engine/io/ChunkObserver.h"
#include "engine/io/FileHandle.h"
#include "engine/recovery/ChunkLanes.h"
#include "engine/recovery/Md5.h"
#include "engine/recovery/RecoveryPackets.h"
#include "engine/recovery/RecoverySums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A file of the set as it is known before its bytes are streamed: what identifies it in the set.
struct RecoveryInputFile {
    std::string name; // without folder
    std::int64_t length = 0;
    Md5Digest hash16k{}; // MD5 of its first 16 KiB
};

// Writes the recovery files of a set of files whose bytes pass through once, one file after
// the other in the order given, each file one slice: NAME.par2 and the recovery volumes. The
// bytes are copied into a ring of buffers and worked on by two threads of their own, one for the
// MD5 of each file, one for the CRC and the recovery sums, so the copy goes on meanwhile. The
// recovery slices are summed up in memory as far as `sumsInMemory` bytes allow, the rest in the
// unfinished volumes on the disk (under names of their own), so memory stays bounded whatever
// the slice size; the volumes get their final names only in finish(). A writer destroyed before
// finish() removes its unfinished volumes.
class RecoverySetWriter : public ChunkObserver {
public:
    static constexpr std::size_t BufferCount = 8;

    // `files` non-empty, none of length 0, none longer than `sliceSize` (a multiple of 4).
    RecoverySetWriter(std::string folder, std::string setName, std::vector<RecoveryInputFile> files,
                      std::int64_t sliceSize, std::uint32_t recoverySlices,
                      std::size_t sumsInMemory = RecoverySumsBudget);
    ~RecoverySetWriter() override;
    RecoverySetWriter(const RecoverySetWriter&) = delete;
    RecoverySetWriter& operator=(const RecoverySetWriter&) = delete;

    // The final names of every file the set consists of (index first).
    std::vector<std::string> fileNames() const;

    // Each returns 0 or the errno, with failedPath() naming the file. EIO also when the bytes do
    // not match what the file was announced as (it changed while it was read). A failure of the
    // threads is returned by the call after it.
    int begin();
    int take(const char* data, std::size_t size) override; // bytes of the current file
    int endFile();
    int finish();

    const std::string& failedPath() const override { return m_failedPath; }

private:
    struct Volume {
        RecoveryPackets::Volume layout;
        FileHandle file;
        std::string tempPath;
    };
    struct FileState {
        Md5Digest fileHash{};
        Md5Digest sliceHash{};
        std::uint32_t sliceCrc = 0;
    };

    int fail(const std::string& path, int error);
    int fail(const LaneFailure& failure);
    // Hands the filled buffer to the threads.
    void publish(bool endsFile);
    LaneFailure digestChunk(const LaneChunk& chunk);
    LaneFailure sumChunk(const LaneChunk& chunk);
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
    std::vector<std::size_t> m_order;  // the files by id: their order in the set
    std::vector<std::size_t> m_places; // per file, its place in the set, which gives its factors
    std::int64_t m_sliceSize;
    std::uint32_t m_recoverySlices;
    std::size_t m_sumsInMemory;
    std::string m_mainBody;
    Md5Digest m_setId{};
    std::vector<Md5Digest> m_sliceHashes; // of each recovery slice's packet, once summed up
    std::vector<Volume> m_volumes;
    std::unique_ptr<RecoverySums> m_sums;

    // The producer's side: the file being streamed and the buffer being filled.
    std::size_t m_current = 0;
    std::int64_t m_taken = 0; // bytes of the current file so far
    char* m_buffer = nullptr;
    std::size_t m_bufferFill = 0;

    // The digest thread's.
    Md5 m_fileHash;
    Md5 m_hash16k;
    // The sum thread's.
    std::uint32_t m_crc = 0;

    std::string m_failedPath;
    bool m_finished = false;
    // Last, so that its threads end before what they work on goes.
    std::unique_ptr<ChunkLanes> m_lanes;
};
