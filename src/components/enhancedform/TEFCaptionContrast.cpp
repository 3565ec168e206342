/*
 * Measures how well a colour stands out from another through relative luminance and the contrast
 * ratio built on it. readableCaptionText keeps the preferred caption colour only while it reaches
 * a ratio of 2 against every background strip, and otherwise switches to white or black outright.
 * readableTextColour instead mixes the preferred colour towards white or black by a bisected
 * share, so that it just reaches the 4.5 ratio.
 */
#include "TEFCaptionContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The classic inactive caption, silver on grey, stands at about 2.2; below 2 a title is hard to
// make out.
constexpr double EnoughContrast = 2.0;

// Each sRGB channel is linearised, with a straight segment below 0.03928 and a 2.4 power curve
// above it, and the channels are then weighted towards green; white gives 1 and black gives 0.
double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double weakestContrast(const QColor& text, std::initializer_list<QColor> backgrounds) {
    // Starts at 21, the highest ratio possible, so an empty list of backgrounds keeps the
    // preferred colour.
    double weakest = 21.0;
    for (const QColor& background : backgrounds)
        weakest = std::min(weakest, contrastRatio(text, background));
    return weakest;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // Adding 0.05 to both luminances keeps black from dividing by zero: white on black is 1.05 /
    // 0.05 = 21, and any colour against itself is 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableCaptionText(const QColor& preferred, std::initializer_list<QColor> backgrounds) {
    if (weakestContrast(preferred, backgrounds) >= EnoughContrast)
        return preferred;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // When white and black stand out equally, white is chosen.
    return weakestContrast(white, backgrounds) >= weakestContrast(black, backgrounds) ? white : black;
}

QColor readableTextColour(const QColor& preferred, const QColor& background) {
    if (contrastRatio(preferred, background) >= ReadableTextContrast)
        return preferred;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor target = contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
    const QColor from = preferred.toRgb();
    // A share of 0 is the preferred colour and 1 is the target; the channels are mixed straight in
    // sRGB, and the result is opaque.
    const auto mixed = [&](double share) {
        const auto channel = [share](double a, double b) { return a + (b - a) * share; };
        return QColor::fromRgbF(float(channel(from.redF(), target.redF())),
                                float(channel(from.greenF(), target.greenF())),
                                float(channel(from.blueF(), target.blueF())));
    };
    // The least share of the target that reads; on a mid-grey background that neither white nor
    // black reads on at 4.5, the target itself.
    double low = 0.0;
    double high = 1.0;
    // high always holds a share that reads, or 1; twenty halvings narrow the gap below one
    // millionth.
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (contrastRatio(mixed(middle), background) >= ReadableTextContrast ? high : low) = middle;
    }
    // high is returned rather than the midpoint, because high is the side known to reach the
    // ratio.
    return mixed(high);
}
