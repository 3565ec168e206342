/*
 * Turns the split settings and the original's size into a PartPlan. PartBytes scales the size text
 * by its unit, PlanBySize and PlanByCount work out the other number and any problem, and PlanParts
 * picks one of them by split mode. Throughout, -1 stands for an unknown size or count.
 */
#include "settings/PartArithmetic.h"

#include "core/QtNumberText.h"
#include "engine/split/PartCount.h"
#include "settings/SplitSettings.h"

#include <limits>

std::int64_t PartBytes(const QString& sizeText, int sizeIndex) {
    if (!IsInt(sizeText))
        return -1;
    const std::int64_t value = DecimalValue(sizeText);
    const std::int64_t unit = sizeIndex == CustomMBIndex ? 1048576 : sizeIndex == CustomKBIndex ? 1024 : 1;
    // Checked by division before multiplying: in MB, any value above max / 1048576 (about 8.8
    // million million) gives -1 instead of overflowing.
    if (value > std::numeric_limits<std::int64_t>::max() / unit)
        return -1;
    return value * unit;
}

std::optional<std::int64_t> PartPlan::usablePartSize() const {
    if (problem != Problem::None || partCount < MinimumPartCount)
        return std::nullopt;
    return partBytes;
}

PartPlan PlanBySize(std::int64_t originalBytes, std::int64_t partBytes) {
    // One rule for the display and the split's guard.
    const std::int64_t count = originalBytes < 0 || partBytes < 0 ? 0 : PartCountForSize(originalBytes, partBytes);
    if (count < 1)
        return {PartPlan::Problem::NoPartCount};
    if (count == 1)
        return {PartPlan::Problem::OnlyOnePart};
    return {PartPlan::Problem::None, count, partBytes};
}

PartPlan PlanByCount(std::int64_t originalBytes, std::int64_t count) {
    // For example, 10 bytes in 3 parts gives 3 bytes each, while 2 bytes in 3 parts gives 0 and so
    // NoPartSize.
    const std::int64_t partBytes = originalBytes < 0 || count <= 0 ? 0 : originalBytes / count;
    if (partBytes <= 0)
        return {PartPlan::Problem::NoPartSize};
    return {PartPlan::Problem::None, count, partBytes};
}

PartPlan PlanParts(const SplitSettings& settings, std::int64_t originalBytes) {
    if (settings.splitMode == SplitMode::BySize)
        return PlanBySize(originalBytes, PartBytes(settings.sizeText, settings.sizeIndex));
    return PlanByCount(originalBytes, IsInt(settings.fileCountText) ? DecimalValue(settings.fileCountText) : -1);
}
