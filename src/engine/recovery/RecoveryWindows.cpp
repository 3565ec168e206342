#include "engine/recovery/RecoveryWindows.h"

#include "engine/recovery/Gf16.h"
#include "engine/recovery/RecoveryCode.h"

#include <algorithm>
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

std::size_t wholeVectors(std::int64_t bytes) {
    return (static_cast<std::size_t>(bytes) + VectorBytes - 1) / VectorBytes * VectorBytes;
}

std::int64_t windowFor(std::int64_t sliceSize, std::uint32_t recoverySlices, std::size_t budget) {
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
    if (offset >= m_window)
        return;
    const std::size_t inside = std::min<std::size_t>(size, static_cast<std::size_t>(m_window - offset));
    std::memcpy(slot(m_groupSlices.size() - 1) + offset, data, inside);
    m_slotFill = offset + static_cast<std::int64_t>(inside);
}

void RecoveryWindows::endSlice() {
    if (!m_slotOpen)
        return;
    // A slice shorter than the window is padded with zeros, as the set's slices are.
    char* const bytes = slot(m_groupSlices.size() - 1);
    std::memset(bytes + m_slotFill, 0, m_stride - static_cast<std::size_t>(m_slotFill));
    Gf16::toPlanes(bytes, m_stride);
    m_slotOpen = false;
    if (m_groupSlices.size() == m_groupSize)
        sumGroup(m_stride);
}

void RecoveryWindows::sumGroup(std::size_t bytes) {
    const std::size_t count = m_groupSlices.size();
    if (count == 0)
        return;
    std::vector<Gf16::PreparedFactor> factors(m_recoverySlices * count);
    for (std::uint32_t exponent = 0; exponent < m_recoverySlices; ++exponent) {
        for (std::size_t i = 0; i < count; ++i)
            factors[exponent * count + i] = Gf16::prepareFactor(RecoveryCode::factor(m_groupSlices[i], exponent));
    }
    const auto sumRange = [&](std::uint32_t firstExponent, std::uint32_t endExponent) {
        std::vector<const char*> sources(count);
        for (std::size_t at = 0; at < bytes; at += Block) {
            const std::size_t step = std::min(Block, bytes - at);
            for (std::size_t i = 0; i < count; ++i)
                sources[i] = slot(i) + at;
            for (std::uint32_t exponent = firstExponent; exponent < endExponent; ++exponent)
                Gf16::multiplyAddPlanes(&factors[exponent * count], sources.data(), count, sums(exponent) + at, step);
        }
    };
    const std::uint32_t half = m_recoverySlices / 2;
    if (half == 0) {
        sumRange(0, m_recoverySlices);
    } else {
        std::thread other(sumRange, half, m_recoverySlices);
        sumRange(0, half);
        other.join();
    }
    m_groupSlices.clear();
}

LaneFailure RecoveryWindows::finish(const ReadBack& readBack, const Take& take) {
    for (std::int64_t start = 0; start < m_sliceSize; start += m_window) {
        if (start > 0) {
            std::memset(m_sums.get(), 0, m_stride * m_recoverySlices);
            for (std::size_t slice = 0; slice < m_sliceLengths.size(); ++slice) {
                const std::size_t bytes = windowBytes(m_sliceLengths[slice], start);
                if (bytes == 0)
                    continue; // only padding from here on: it adds nothing
                openSlot(slice);
                if (LaneFailure failure = readBack(slice, start, slot(m_groupSlices.size() - 1), bytes);
                    failure.error != 0)
                    return failure;
                m_slotFill = static_cast<std::int64_t>(bytes);
                endSlice();
            }
        }
        sumGroup(m_stride);
        const std::size_t bytes = windowBytes(m_sliceSize, start);
        for (std::uint32_t exponent = 0; exponent < m_recoverySlices; ++exponent) {
            Gf16::fromPlanes(sums(exponent), m_stride);
            if (LaneFailure failure = take(exponent, start, sums(exponent), bytes); failure.error != 0)
                return failure;
        }
    }
    return {};
}
