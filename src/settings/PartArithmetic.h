#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct SplitSettings;

// The part size in bytes of a size text in the unit of sizeIndex (KB for 7, MB for 8, else
// bytes): the text's leading number scaled; -1 when the text does not start with a digit or
// the bytes do not fit in 64 bits.
std::int64_t PartBytes(const QString& sizeText, int sizeIndex);

// How a split cuts an original, worked out once in numbers: how many parts and how large each
// but the last is, or why there is no split. The settings dialog shows it, and the window's and
// the tool's split take their part size from it.
struct PartPlan {
    enum class Problem {
        None,
        OnlyOnePart, // by size: the part size is the original's or larger
        NoPartCount, // by size: no size (no number, 0, too large), or no bytes to count in
        NoPartSize,  // by count: more parts than bytes, or no number of parts
    };
    Problem problem = Problem::None;
    std::int64_t partCount = 0; // without a problem: the number of parts
    std::int64_t partBytes = 0; // without a problem: the size of every part but the last

    // The part size a split may use: partBytes when there are at least two parts, else nothing
    // (the split is refused).
    std::optional<std::int64_t> usablePartSize() const;

    bool operator==(const PartPlan&) const = default;
};

// Parts of `partBytes` (rounded up in number) of an original of `originalBytes`; either below 0
// when it is not known.
PartPlan PlanBySize(std::int64_t originalBytes, std::int64_t partBytes);
// `count` parts of an original of `originalBytes`, each its size divided by the count rounded
// down (the remainder goes into one more part); either below 0 when it is not known.
PartPlan PlanByCount(std::int64_t originalBytes, std::int64_t count);
// What the settings ask for, by size or by count.
PartPlan PlanParts(const SplitSettings& settings, std::int64_t originalBytes);
