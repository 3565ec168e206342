/*
 * Checks the typed cuts of the special split against the file size, with every number still in its
 * typed text form. Positions counted from the file start must rise strictly and the last must lie
 * below the size. Lengths counted from the end of the previous part must add up to less than the
 * size. Each check returns the first problem it meets.
 */
#include "dialogs/SpecialSplitChecks.h"

#include "core/QtNumberText.h"

// Both texts must read as whole numbers. With size "100", position "99" can be added, but "100"
// cannot, since that part would begin at the end of the file.
bool isAddablePosition(QStringView position, QStringView fileSize) {
    const auto value = wholeNumber(position);
    const auto size = wholeNumber(fileSize);
    return value && size && *value < *size;
}

namespace {
SpecialSplitProblem checkAscending(const QList<SpecialSplitEntry>& entries, QStringView fileSize) {
    // Starting at -1 lets a first position of 0 pass the strict comparison below.
    std::int64_t previous = -1;
    for (const SpecialSplitEntry& entry : entries) {
        const auto position = wholeNumber(entry.position);
        if (!position)
            return SpecialSplitProblem::InvalidPosition;
        // An equal position counts as a problem too, because it would make a part of no bytes.
        if (*position <= previous)
            return SpecialSplitProblem::NotAscending;
        previous = *position;
    }
    // Entries kept from an earlier showing may have been made for a longer file.
    const auto size = wholeNumber(fileSize);
    if (!size)
        return SpecialSplitProblem::InvalidFileSize;
    return previous < *size ? SpecialSplitProblem::None : SpecialSplitProblem::PastEndOfFile;
}

SpecialSplitProblem checkLengthsFit(const QList<SpecialSplitEntry>& entries, QStringView fileSize) {
    std::int64_t sum = 0;
    bool overflow = false;
    for (const SpecialSplitEntry& entry : entries) {
        const auto length = wholeNumber(entry.position);
        if (!length)
            return SpecialSplitProblem::InvalidPosition;
        // Once an addition overflows, the flag stays set, and the sum is then reported as past the
        // end. With lengths "10" and "20", a size of "30" gives PastEndOfFile (30 >= 30), while
        // "31" gives None.
        overflow = overflow || __builtin_add_overflow(sum, *length, &sum);
    }
    const auto size = wholeNumber(fileSize);
    if (!size)
        return SpecialSplitProblem::InvalidFileSize;
    if (overflow || sum >= *size)
        return SpecialSplitProblem::PastEndOfFile;
    return SpecialSplitProblem::None;
}
} // namespace

// Chooses the check by the counting. Both checks report a bad position before they look at the
// file size.
SpecialSplitProblem checkSpecialSplitEntries(const QList<SpecialSplitEntry>& entries, SpecialSplitCounting counting,
                                             QStringView fileSize) {
    return counting == SpecialSplitCounting::FromFileStart ? checkAscending(entries, fileSize)
                                                           : checkLengthsFit(entries, fileSize);
}
