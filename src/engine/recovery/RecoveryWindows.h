#pragma once

#include "engine/io/ByteRing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// The recovery slices of a set of many fine slices, summed up one window of slice bytes at a
// time so that memory stays within its budget however much recovery data there is: window 0
// (the first bytes of every slice) from the bytes as they stream past, each later window from
// the input slices read back. The input slices are gathered a group at a time and each group is
// summed into the window with every recovery slice's bytes loaded once per group, on two
// threads, in the kernel's plane layout.
class RecoveryWindows {
public:
    // Reads `size` bytes of the input slice of constant index `slice` from `offset` within it.
    using ReadBack = std::function<LaneFailure(std::size_t slice, std::int64_t offset, char* bytes, std::size_t size)>;
    // Takes `size` bytes of recovery slice `exponent` from `offset` within it; every slice's
    // bytes come in order.
    using Take =
        std::function<LaneFailure(std::uint32_t exponent, std::int64_t offset, const char* bytes, std::size_t size)>;
    // Whether to end the work now; asked only from the thread that calls finish().
    using StopQuestion = std::function<bool()>;

    // `sliceLengths`: the bytes of each input slice (by constant index) that are not padding.
    RecoveryWindows(std::vector<std::int64_t> sliceLengths, std::int64_t sliceSize, std::uint32_t recoverySlices,
                    std::size_t memoryBudget);
    RecoveryWindows(const RecoveryWindows&) = delete;
    RecoveryWindows& operator=(const RecoveryWindows&) = delete;

    // 0 or ENOMEM.
    int allocate();

    // Bytes of input slice `slice` from `offset` on; a slice's bytes come in order, one slice
    // after the other.
    void add(std::size_t slice, const char* data, std::int64_t offset, std::size_t size);
    // The slice of the last add() is complete.
    void endSlice();

    // Once every slice is added: hands every recovery slice's bytes to `take`, window by window,
    // reading the later windows' input with `readBack`. `stopRequested`, when given, is asked
    // before each slice read back and between the blocks summed; ECANCELED when it said stop.
    LaneFailure finish(const ReadBack& readBack, const Take& take, const StopQuestion& stopRequested = {});

    // The bytes of each slice in one window; those beyond it are read back.
    std::int64_t window() const { return m_window; }

private:
    struct FreeBuffer {
        void operator()(char* buffer) const { std::free(buffer); }
    };

    char* slot(std::size_t index) const { return m_group.get() + index * m_stride; }
    char* sums(std::uint32_t exponent) const { return m_sums.get() + exponent * m_stride; }
    // Opens the next slot of the group for `slice`.
    void openSlot(std::size_t slice);
    // Pads the open slot and turns it into the plane layout; a full group is summed. False when
    // `stopRequested` said stop.
    bool closeSlot(const StopQuestion& stopRequested);
    // Sums the gathered slices into the window's first `bytes` and empties the group; false when
    // `stopRequested` said stop, the sums then unfinished.
    bool sumGroup(std::size_t bytes, const StopQuestion& stopRequested);
    // The bytes of window `index` this slice has.
    std::size_t windowBytes(std::int64_t length, std::int64_t start) const;

    std::vector<std::int64_t> m_sliceLengths;
    std::int64_t m_sliceSize;
    std::uint32_t m_recoverySlices;
    std::size_t m_groupSize;
    std::int64_t m_window;
    std::size_t m_stride;
    std::unique_ptr<char, FreeBuffer> m_sums;  // one window of every recovery slice
    std::unique_ptr<char, FreeBuffer> m_group; // one window of each gathered input slice
    std::vector<std::size_t> m_groupSlices;    // constant index of each gathered slice
    std::int64_t m_slotFill = 0;               // bytes of the open slot so far
    bool m_slotOpen = false;
};
