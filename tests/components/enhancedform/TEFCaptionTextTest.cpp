/*
 * Tests planCaptionTexts, which fits the company, application and caption texts into the caption's
 * text span, together with captionTextSlot. Texts are dropped when space runs short, company
 * first, then placed one after another and aligned. The plan says which texts are shown and where
 * each one starts.
 */
#include "components/enhancedform/TEFCaptionText.h"

#include <gtest/gtest.h>

namespace {

// A shown text takes its width plus 5; a hidden one takes nothing.
TEST(TEFCaptionText, SlotIsTextPlusFiveOrNothing) {
    EXPECT_EQ(captionTextSlot(40, true), 45);
    EXPECT_EQ(captionTextSlot(40, false), 0);
}

TEST(TEFCaptionText, CompanyIsDroppedFirstThenApplication) {
    const TEFCaptionTextWidths widths{30, 20, 50}; // company, application, caption
    struct Case {
        int available;
        bool company, application;
    };
    // The three widths sum to 100. At 71 the application and caption, which together need 70,
    // still fit. At 70 they no longer fit, so the application goes too and only the caption
    // remains.
    for (const Case& c : {
             Case{101, true, true},
             Case{100, false, true}, // all three need more than their sum
             Case{71, false, true},
             Case{70, false, false},
             Case{10, false, false},
         }) {
        const TEFCaptionTextPlan plan = planCaptionTexts(0, c.available, widths, TAlignment::taLeftJustify);
        EXPECT_EQ(plan.showCompany, c.company) << c.available;
        EXPECT_EQ(plan.showApplication, c.application) << c.available;
    }
}

TEST(TEFCaptionText, TextsFollowEachOtherAfterAThreePixelGap) {
    // Worked: the span starts at 10, the company text at 10 + 3 = 13, the application at 13 + 30 =
    // 43 and the caption at 43 + 20 = 63.
    const TEFCaptionTextPlan plan = planCaptionTexts(10, 300, {30, 20, 50}, TAlignment::taLeftJustify);
    EXPECT_EQ(plan, (TEFCaptionTextPlan{true, true, 13, 43, 63}));
}

TEST(TEFCaptionText, MissingInfoTextsTakeNoRoom) {
    // A zero-width company text is not shown, so the application moves up to 13.
    const TEFCaptionTextPlan plan = planCaptionTexts(10, 300, {0, 20, 50}, TAlignment::taLeftJustify);
    EXPECT_EQ(plan, (TEFCaptionTextPlan{false, true, 13, 13, 33}));
}

TEST(TEFCaptionText, Alignment) {
    struct Case {
        TAlignment alignment;
        int available;
        int captionLeft;
    };
    // Caption only, 50 wide, in [10, 10 + available).
    for (const Case& c : {
             // Right: 10 + 200 - 50 + 3 = 163. Centre: 10 + 150 / 2 + 3 = 88, and with 201 the
             // half of 151 rounds down to 75, giving 88 again.
             Case{TAlignment::taLeftJustify, 200, 13},
             Case{TAlignment::taRightJustify, 200, 163},
             Case{TAlignment::taCenter, 200, 88},
             Case{TAlignment::taCenter, 201, 88},
             // Too long: starts at the left edge whatever the alignment.
             Case{TAlignment::taRightJustify, 40, 13},
             Case{TAlignment::taCenter, 40, 13},
         })
        EXPECT_EQ(planCaptionTexts(10, 10 + c.available, {0, 0, 50}, c.alignment).captionLeft, c.captionLeft)
            << int(c.alignment) << " " << c.available;
}

TEST(TEFCaptionText, RightAlignedInfoTextsEndAtTheRightEdge) {
    // Right-aligned, the 100 pixels of text start at 300 - 100 + 3, so the caption ends 3 past the
    // right edge.
    const TEFCaptionTextPlan plan = planCaptionTexts(0, 300, {30, 20, 50}, TAlignment::taRightJustify);
    EXPECT_EQ(plan.companyLeft, 300 - 100 + 3);
    EXPECT_EQ(plan.captionLeft + 50, 300 + 3);
}

} // namespace
