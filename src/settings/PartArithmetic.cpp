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
    if (value > std::numeric_limits<std::int64_t>::max() / unit)
        return -1;
    return value * unit;
}

std::int64_t PartCountForSize(const QString& originalSizeText, const QString& sizeText, int sizeIndex) {
    if (!IsInt(originalSizeText))
        return -1;
    const std::int64_t part = PartBytes(sizeText, sizeIndex);
    if (part < 0)
        return -1;
    // One rule for the display and the split's guard.
    return PartCountForSize(DecimalValue(originalSizeText), part);
}

std::int64_t PartSizeForCount(const QString& originalSizeText, const QString& fileCountText) {
    if (!IsInt(originalSizeText) || !IsInt(fileCountText))
        return -1;
    const std::int64_t count = DecimalValue(fileCountText);
    if (count <= 0)
        return 0;
    return DecimalValue(originalSizeText) / count;
}
