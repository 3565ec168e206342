/*
 * Lays out up to three caption texts along the text area: company, application and the form's
 * caption. captionTextSlot gives each text's slot width. planCaptionTexts drops info texts that do
 * not fit, aligns what remains, and returns each left edge.
 */
#include "TEFCaptionText.h"

int captionTextSlot(int measuredWidth, bool present) {
    // Example: a text measured at 40 pixels takes 45; an absent text takes 0.
    return present ? measuredWidth + 2 + 3 : 0;
}

TEFCaptionTextPlan planCaptionTexts(int left, int right, const TEFCaptionTextWidths& widths, TAlignment alignment) {
    TEFCaptionTextPlan plan;
    const int available = right - left;
    const int all = widths.company + widths.application + widths.caption;
    const int withoutCompany = widths.application + widths.caption;
    int used = widths.caption;
    // The test is strict. With 100 available and widths 30, 40 and 30, all three sum to exactly
    // 100, so company is dropped and only application and caption are shown.
    if (available > all) {
        plan.showCompany = widths.company > 0;
        plan.showApplication = widths.application > 0;
        used = all;
    } else if (available > withoutCompany) {
        plan.showApplication = widths.application > 0;
        used = withoutCompany;
    }
    // Texts that do not fit start at the left edge: aligning them would push them over the icon.
    if (used <= available) {
        if (alignment == TAlignment::taRightJustify)
            left = right - used;
        else if (alignment == TAlignment::taCenter)
            left += (available - used) / 2;
    }
    // Every text starts 3 pixels past the chosen left edge.
    left += 3;
    plan.companyLeft = left;
    if (plan.showCompany)
        left += widths.company;
    plan.applicationLeft = left;
    if (plan.showApplication)
        left += widths.application;
    plan.captionLeft = left;
    return plan;
}
