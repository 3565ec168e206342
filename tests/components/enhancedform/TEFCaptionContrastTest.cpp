/*
 * Tests the caption text colour choice and the contrast ratio it relies on. readableCaptionText
 * keeps the preferred text colour when it stands out from both colours of the caption strip, and
 * otherwise picks white or black. The cases show dark text on dark strips turning white and light
 * text on pale strips turning black. contrastRatio is symmetric, equals 1 for identical colours
 * and 21 for black against white.
 */
#include "components/enhancedform/TEFCaptionContrast.h"

#include <gtest/gtest.h>

TEST(TEFCaptionContrast, ReadableThemeTextElseWhiteOrBlack) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor classicBlue(0, 84, 227);
    const QColor darkThemeBlue(42, 130, 218);
    const QColor paleYellow(255, 255, 225);
    const struct {
        const char* what;
        QColor preferred;
        QColor captionColour;
        QColor gradientColour;
        QColor drawn;
    } cases[] = {
        {"white on the classic black-to-blue strip", white, classicBlue, black, white},
        {"the classic inactive caption, silver on grey", QColor(192, 192, 192), QColor(128, 128, 128), black,
         QColor(192, 192, 192)},
        {"a dark theme's dark text on a dark strip", QColor(35, 35, 35), darkThemeBlue, black, white},
        {"a dark theme's black text on a dark strip", black, QColor(30, 30, 30), black, white},
        {"black text on a pale strip", black, paleYellow, white, black},
        {"white text on a pale strip", white, paleYellow, white, black},
        {"a coloured text that stands out from both ends", QColor(255, 255, 160), classicBlue, black,
         QColor(255, 255, 160)},
    };
    // Each case passes the strip as a pair of its two end colours; readability is judged against
    // both.
    for (const auto& c : cases)
        EXPECT_EQ(readableCaptionText(c.preferred, {c.captionColour, c.gradientColour}), c.drawn) << c.what;
}

TEST(TEFCaptionContrast, RatioRunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(120, 30, 200), QColor(120, 30, 200)), 1.0);
    // A mid grey of 118 against white lands just above 4.5.
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}
