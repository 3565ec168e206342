/*
 * Turns plane coordinates into pixel coordinates, holding results that would not fit an int at a
 * distance far outside the canvas.
 */
#include "companions/graphics/PlaneTransform.h"

#include <cmath>

namespace {

// Far enough to be off every canvas, near enough that line clipping stays exact.
constexpr long double farAway = 1e7L;

// For from -10 and to 10.5, the width 20.5 becomes 20; for a window 0.5 wide, truncation would
// give 0, so 0.5 is kept.
long double wholeRange(long double from, long double to) {
    const long double range = std::trunc(to - from);
    return range != 0 ? range : to - from;
}

} // namespace

int TruncToPixel(long double value) {
    if (std::isnan(value))
        return 0;
    if (value > farAway)
        return int(farAway);
    if (value < -farAway)
        return -int(farAway);
    return int(std::trunc(value));
}

int UmrechnenX(long double x, int w, long double from, long double to) {
    const long double range = wholeRange(from, to);
    return range == 0 ? 0 : TruncToPixel((x - from) * w / range);
}

int UmrechnenY(long double y, int h, long double from, long double to) {
    const long double range = wholeRange(from, to);
    // Rows grow downward while y grows upward: with a window of -10..10 and H 480, y 0 maps to 10
    // * 480 / 20 = 240.
    return range == 0 ? 0 : TruncToPixel((to - y) * h / range);
}
