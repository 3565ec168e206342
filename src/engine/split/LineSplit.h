#pragma once

#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/operation/OperationHost.h"
#include "engine/split/LineCutting.h"
#include "engine/split/PartWriter.h"
#include "engine/split/RecordScanner.h"
#include "engine/split/SplitResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The copy of a split whose parts end where lines (or CSV records) end. The source is read once,
// through one buffer, and the line ends are looked for in the bytes as they pass: memory stays at
// the buffer (and a CSV header) whatever the lines' lengths. By size, a part ends at the last line
// end that keeps it within the size; a line that does not fit into a part of its own gets one,
// larger than the size (oversizeParts). A line longer than the buffer starts a part of its own,
// since its end is not known while it is written. By rows, a part ends after that many lines. By
// count, a first pass finds the line ends nearest to even cuts. A CSV source's first record, the
// header, starts every part: the whole's digest takes it once, each part's digest with the part.
class LineSplit {
public:
    LineSplit(const LineCutting& cutting, std::int64_t partSize, const FileHandle& source, OperationHost& host);
    ~LineSplit();
    LineSplit(const LineSplit&) = delete;
    LineSplit& operator=(const LineSplit&) = delete;

    // Before anything is written: takes a byte already read, reads a CSV source's header and checks
    // it leaves room for the first record, plans the cuts of a split by count. False ends the
    // split, with `result` telling why.
    [[nodiscard]] bool prepare(std::optional<char> firstByte, std::optional<std::int64_t> sourceSize,
                               SplitResult& result);

    // Writes the parts, named by `partName` from 1, into `folder`. False ends the split, with
    // `result` telling why.
    [[nodiscard]] bool writeParts(PartWriter& writer, const std::string& folder,
                                  const std::function<std::string(std::int64_t)>& partName, SplitResult& result);

    std::int64_t headerBytes() const { return static_cast<std::int64_t>(m_header.size()); }

private:
    bool readHeader(SplitResult& result);
    bool checkRoomForFirstRecord(SplitResult& result);
    bool planEvenCuts(std::int64_t sourceSize, SplitResult& result);
    bool fill(SplitResult& result);
    enum class Input { Ready, Ended, Failed };
    // Reads until the buffer holds a byte or the source has ended.
    Input awaitBytes(SplitResult& result);
    bool emit(std::size_t size, SplitResult& result);
    void consume(std::size_t size);
    bool openPart(SplitResult& result);
    bool endPart(SplitResult& result);
    bool bySize(SplitResult& result);
    bool longLine(SplitResult& result);
    bool byRows(SplitResult& result);
    bool atPlannedCuts(SplitResult& result);

    LineCutting m_cutting;
    std::int64_t m_partSize;
    const FileHandle& m_source;
    OperationHost& m_host;
    RecordScanner m_scanner;
    PageBuffer m_buffer;
    std::size_t m_length = 0;  // bytes in the buffer, none written yet
    std::size_t m_scanned = 0; // of them, looked at by the scanner
    bool m_reachedEnd = false;
    std::int64_t m_readBeforeCopy = 0; // bytes read in prepare(), counted once the copy starts
    std::int64_t m_sourceOffset = 0;   // source bytes consumed so far
    std::string m_header;
    std::vector<std::int64_t> m_cuts; // by count: the source offsets the parts end at
    std::size_t m_nextCut = 0;

    PartWriter* m_writer = nullptr;
    std::string m_folder;
    std::function<std::string(std::int64_t)> m_partName;
    bool m_partOpen = false;
    std::int64_t m_partNumber = 0;
    std::int64_t m_partBytes = 0;
    std::int64_t m_partRecords = 0;
};
