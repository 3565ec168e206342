#pragma once

#include "engine/io/ByteRing.h"
#include "engine/io/FileHandle.h"
#include "engine/io/FolderFile.h"
#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"
#include "engine/recovery/RecoverySetWriter.h"
#include "engine/recovery/SplitRecovery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A part this run wrote, as it was when closed.
struct WrittenPart {
    std::string name; // in the split's folder
    FileIdentity identity;
};

// The recovery set of a split whose parts' lengths or first bytes were not known before the copy
// (parts at line ends, a source of unknown size), made from the parts themselves once they are
// written. Each part is read only while it is still the one written (same inode, length and
// modification time); one changed since fails the split (WrittenPartDiffers) rather than being
// described. Parts of length 0 stay out of the set. Memory is the set writer's, whatever the
// parts' sizes.
class WrittenPartsRecovery {
public:
    WrittenPartsRecovery(std::string folder, std::string setName, std::vector<WrittenPart> parts,
                         const RecoveryAmount& amount);
    ~WrittenPartsRecovery();
    WrittenPartsRecovery(const WrittenPartsRecovery&) = delete;
    WrittenPartsRecovery& operator=(const WrittenPartsRecovery&) = delete;

    // Reads each part's first 16 KiB, which place it in the set. False ends the split, with
    // `result` telling why.
    [[nodiscard]] bool plan(OperationResult& result);

    // The names of the files the set will consist of (index first), once planned.
    std::vector<std::string> fileNames() const;

    // Reads every part once and writes the recovery files; a stop request ends it between chunks
    // and leaves none of them. False ends the split, with `result` telling why.
    [[nodiscard]] bool write(OperationHost& host, OperationResult& result);

private:
    // Opens part `index` (of m_inSet) if it is still the one written: 0, the errno, or
    // PartChanged.
    int openPart(std::size_t index, FileHandle& file) const;
    // Ends `result` on the error path for part `index`.
    void failOn(std::size_t index, int error, OperationResult& result) const;
    bool streamPart(std::size_t index, ByteRing& ring, OperationHost& host, OperationResult& result);
    // The writer's reading of fine slices past their first window, one part kept open at a time.
    LaneFailure readBack(std::size_t index, std::int64_t offset, char* bytes, std::size_t size);

    std::string m_folder;
    std::string m_setName;
    std::vector<WrittenPart> m_inSet; // the parts holding bytes
    RecoveryAmount m_amount;
    FileHandle m_folderHandle;
    FileHandle m_readBackPart;
    std::size_t m_readBackIndex = 0;
    std::unique_ptr<RecoverySetWriter> m_writer;
};

// Finishes a recovery set once the ring of its files has finished: true, or false with `result`
// ended, Stopped when the host asked to stop while the later windows were summed.
[[nodiscard]] bool finishRecoverySet(RecoverySetWriter& writer, OperationHost& host, OperationResult& result);
