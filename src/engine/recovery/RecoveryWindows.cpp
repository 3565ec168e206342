/*
 * Sums every recovery slice one window of bytes at a time: input slices are gathered into a group
 * of 128 slots, each converted to the plane layout, and a full group is multiplied by each
 * recovery slice's factors and added into that slice's window of sums. While the data streams,
 * add() and endSlice() fill the first window. finish() then sums the last group and hands each
 * recovery slice's window to take; for every later window it zeroes the sums and reads each input
 * slice's bytes of it back. allocate() must come first.
 */
#include "engine/recovery/RecoveryWindows.h"

#include "engine/recovery/Gf16.h"
#include "engine/recovery/RecoveryCode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {

// Windows of whole blocks of the kernel's plane layout, in which the group and the sums are kept.
constexpr std::size_t VectorBytes = Gf16::PlaneBlock;
constexpr std::size_t GroupSize = 128;
// The part of a window summed in one sweep: the group's bytes of it stay in the cache while
// every recovery slice's bytes of it pass by.
constexpr std::size_t Block = std::size_t{2} << 10;
// The recovery slices summed with one set of factors made, so that the factors' memory stays
// small however many recovery slices there are; the group's bytes pass by once per band.
constexpr std::uint32_t ExponentBand = 256;

std::size_t wholeVectors(std::int64_t bytes) {
    return (static_cast<std::size_t>(bytes) + VectorBytes - 1) / VectorBytes * VectorBytes;
}

std::int64_t windowFor(std::int64_t sliceSize, std::uint32_t recoverySlices, std::size_t budget) {
    // The budget is shared by every recovery slice's sums and the group's slots, rounded down to
    // whole vectors, at least one, and capped at the slice size: 256 MiB over 896 recovery slices
    // plus 128 slots gives 256 KiB windows, so a 1 MiB slice takes four passes.
    const std::size_t share = budget / (recoverySlices + GroupSize) / VectorBytes * VectorBytes;
    return std::min<std::int64_t>(sliceSize, static_cast<std::int64_t>(std::max(share, VectorBytes)));
}

} // namespace

RecoveryWindows::RecoveryWindows(std::vector<std::int64_t> sliceLengths, std::int64_t sliceSize,
                                 std::uint32_t recoverySlices, std::size_t memoryBudget)
    : m_sliceLengths(std::move(sliceLengths))
    , m_sliceSize(sliceSize)
    , m_recoverySlices(recoverySlices)
    , m_groupSize(GroupSize)
    , m_window(windowFor(sliceSize, recoverySlices, memoryBudget))
    , m_stride(wholeVectors(m_window)) {}

int RecoveryWindows::allocate() {
    m_sums.reset(static_cast<char*>(std::aligned_alloc(VectorBytes, m_stride * m_recoverySlices)));
    m_group.reset(static_cast<char*>(std::aligned_alloc(VectorBytes, m_stride * m_groupSize)));
    if (!m_sums || !m_group)
        return ENOMEM;
    // Only the sums start zeroed; closeSlot pads each group slot before it is used.
    std::memset(m_sums.get(), 0, m_stride * m_recoverySlices);
    return 0;
}

std::size_t RecoveryWindows::windowBytes(std::int64_t length, std::int64_t start) const {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(length - start, 0, m_window));
}

void RecoveryWindows::openSlot(std::size_t slice) {
    m_groupSlices.push_back(slice);
    m_slotFill = 0;
    m_slotOpen = true;
}

void RecoveryWindows::add(std::size_t slice, const char* data, std::int64_t offset, std::size_t size) {
    if (!m_slotOpen)
        openSlot(slice);
    // Bytes past the window are dropped here, and finish() reads them back for their own window.
    // Chunks must come in order: 16 KiB at 250 KiB with a 256 KiB window copies 6 KiB and fills
    // the slot.
    if (offset >= m_window)
        return;
    const std::size_t inside = std::min<std::size_t>(size, static_cast<std::size_t>(m_window - offset));
    std::memcpy(slot(m_groupSlices.size() - 1) + offset, data, inside);
    m_slotFill = offset + static_cast<std::int64_t>(inside);
}

void RecoveryWindows::endSlice() {
    if (m_slotOpen)
        closeSlot({});
}

bool RecoveryWindows::closeSlot(const StopQuestion& stopRequested) {
    // A slice shorter than the window is padded with zeros, as the set's slices are.
    char* const bytes = slot(m_groupSlices.size() - 1);
    std::memset(bytes + m_slotFill, 0, m_stride - static_cast<std::size_t>(m_slotFill));
    Gf16::toPlanes(bytes, m_stride);
    m_slotOpen = false;
    // A group is summed only once all 128 slots hold a slice; false means a stop was asked while
    // it was summed.
    return m_groupSlices.size() < m_groupSize || sumGroup(m_stride, stopRequested);
}

bool RecoveryWindows::sumGroup(std::size_t bytes, const StopQuestion& stopRequested) {
    const std::size_t count = m_groupSlices.size();
    if (count == 0)
        return true;
    std::atomic<bool> stopped{false};
    // Only the calling thread asks; the other sees its answer before its next block.
    const auto sumRange = [&](std::uint32_t firstExponent, std::uint32_t endExponent, bool asks) {
        std::vector<Gf16::PreparedFactor> factors(std::min(ExponentBand, endExponent - firstExponent) * count);
        std::vector<const char*> sources(count);
        for (std::uint32_t band = firstExponent; band < endExponent; band += ExponentBand) {
            const std::uint32_t bandEnd = std::min(endExponent, band + ExponentBand);
            for (std::uint32_t exponent = band; exponent < bandEnd; ++exponent) {
                for (std::size_t i = 0; i < count; ++i)
                    factors[(exponent - band) * count + i] =
                        Gf16::prepareFactor(RecoveryCode::factor(m_groupSlices[i], exponent));
            }
            for (std::size_t at = 0; at < bytes; at += Block) {
                if (asks && stopRequested && stopRequested())
                    stopped.store(true, std::memory_order_relaxed);
                if (stopped.load(std::memory_order_relaxed))
                    return;
                const std::size_t step = std::min(Block, bytes - at);
                for (std::size_t i = 0; i < count; ++i)
                    sources[i] = slot(i) + at;
                for (std::uint32_t exponent = band; exponent < bandEnd; ++exponent)
                    Gf16::multiplyAddPlanes(&factors[(exponent - band) * count], sources.data(), count,
                                            sums(exponent) + at, step);
            }
        }
    };
    // The exponents are split into two halves, and each thread writes only its own sums: with 896
    // recovery slices this thread takes 0 to 447 and the other takes 448 to 895. With a single
    // recovery slice this thread does all of it.
    const std::uint32_t half = m_recoverySlices / 2;
    if (half == 0) {
        sumRange(0, m_recoverySlices, true);
    } else {
        std::thread other(sumRange, half, m_recoverySlices, false);
        sumRange(0, half, true);
        other.join();
    }
    // The group is emptied even after a stop, which leaves this window's sums incomplete; the
    // caller then gives up with ECANCELED.
    m_groupSlices.clear();
    return !stopped.load(std::memory_order_relaxed);
}

LaneFailure RecoveryWindows::finish(const ReadBack& readBack, const Take& take, const StopQuestion& stopRequested) {
    const LaneFailure stopped{ECANCELED, {}};
    // A 600 KiB slice size with 256 KiB windows gives starts at 0, 256 KiB and 512 KiB; the last
    // window hands take 88 KiB per recovery slice.
    for (std::int64_t start = 0; start < m_sliceSize; start += m_window) {
        if (start > 0) {
            // The sums were turned out of the plane layout in place for take, so they are zeroed
            // before the next window.
            std::memset(m_sums.get(), 0, m_stride * m_recoverySlices);
            for (std::size_t slice = 0; slice < m_sliceLengths.size(); ++slice) {
                const std::size_t bytes = windowBytes(m_sliceLengths[slice], start);
                if (bytes == 0)
                    continue; // only padding from here on: it adds nothing
                if (stopRequested && stopRequested())
                    return stopped;
                openSlot(slice);
                if (LaneFailure failure = readBack(slice, start, slot(m_groupSlices.size() - 1), bytes);
                    failure.error != 0)
                    return failure;
                m_slotFill = static_cast<std::int64_t>(bytes);
                if (!closeSlot(stopRequested))
                    return stopped;
            }
        }
        // For the first window this sums what is left of the streamed group; for later windows it
        // sums the last partial group read back.
        if (!sumGroup(m_stride, stopRequested))
            return stopped;
        const std::size_t bytes = windowBytes(m_sliceSize, start);
        for (std::uint32_t exponent = 0; exponent < m_recoverySlices; ++exponent) {
            Gf16::fromPlanes(sums(exponent), m_stride);
            if (LaneFailure failure = take(exponent, start, sums(exponent), bytes); failure.error != 0)
                return failure;
        }
    }
    return {};
}
