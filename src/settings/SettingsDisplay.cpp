/*
 * Works out what the settings dialog's information panel shows. ReadOriginalSize picks which list
 * entry's size is described. ComputeSettingsDisplay fills the original-size labels from it, then
 * either checks the rows text (by rows) or runs PlanParts and lets ShowPlan fill the part count
 * and size. Messages are fetched by number from SettingsTexts.
 */
#include "settings/SettingsDisplay.h"

#include "core/QtNumberText.h"
#include "settings/PartArithmetic.h"
#include "settings/SettingsTexts.h"
#include "settings/SplitSettings.h"

namespace {

// The numbers are 1-based positions in SettingsTexts' message table, as TextById takes them.
enum Message { NoFile = 1, TooManyFiles = 2, OnlyOnePart = 3, LargerThanOriginal = 5, IllegalSyntax = 6 };

QString GroupedBytes(const QString& decimalText) {
    return GroupDigits(decimalText) + QStringLiteral(" Bytes");
}

void ShowPlan(SettingsDisplay& display, const PartPlan& plan, FileChoice choice, Language language) {
    switch (plan.problem) {
    case PartPlan::Problem::None:
        display.label1 = QString::number(plan.partCount);
        display.label9 = QString::number(plan.partBytes);
        // label8 is the grouped form of the plain label9 text.
        display.label8 = GroupedBytes(display.label9);
        break;
    case PartPlan::Problem::OnlyOnePart:
        display.label1Colour = display.label8Colour = LabelColour::Red;
        display.label1 = SettingsTexts::TextById(OnlyOnePart, language);
        display.label8 = SettingsTexts::TextById(LargerThanOriginal, language);
        break;
    case PartPlan::Problem::NoPartCount:
        display.label1Colour = display.label8Colour = LabelColour::Red;
        // Without a chosen file both labels turn red but stay empty.
        if (choice != FileChoice::None)
            display.label1 = SettingsTexts::TextById(IllegalSyntax, language);
        break;
    case PartPlan::Problem::NoPartSize:
        // More parts than bytes, or no count, leaves both labels empty and black.
        break;
    }
}

// By rows the number of parts shows only at the end; a rows text that is no number is marked.
void ShowRowsMode(SettingsDisplay& display, const SplitSettings& settings, Language language) {
    if (RowsPerPart(settings))
        return;
    display.label1Colour = LabelColour::Red;
    display.label1 = SettingsTexts::TextById(IllegalSyntax, language);
}

} // namespace

std::int64_t OriginalSize::bytes() const {
    // -1 reaches PlanParts as an unknown size.
    return IsInt(bytesText) ? DecimalValue(bytesText) : -1;
}

OriginalSize ReadOriginalSize(const QStringList& listSizes, const QList<int>& selectedRows) {
    OriginalSize original;
    // A single selected row within range wins; with nothing selected, a one-item list still
    // counts. Otherwise 3 items with none selected give None, 2 selected give TooMany, and so does
    // one selected row out of range.
    if (selectedRows.size() == 1 && selectedRows.front() >= 0 && selectedRows.front() < listSizes.size()) {
        original.bytesText = listSizes[selectedRows.front()];
        original.choice = FileChoice::One;
    } else if (listSizes.size() == 1 && selectedRows.isEmpty()) {
        original.bytesText = listSizes.front();
        original.choice = FileChoice::One;
    } else {
        original.choice = selectedRows.isEmpty() ? FileChoice::None : FileChoice::TooMany;
    }
    return original;
}

SettingsDisplay ComputeSettingsDisplay(const SplitSettings& settings, const OriginalSize& original, Language language) {
    SettingsDisplay display;
    // label4 takes the size text even without a single file, in which case it is the default "0".
    display.label4 = original.bytesText;
    switch (original.choice) {
    case FileChoice::One:
        display.label3 = GroupedBytes(original.bytesText);
        break;
    case FileChoice::None:
        display.label3 = SettingsTexts::TextById(NoFile, language);
        break;
    case FileChoice::TooMany:
        display.label3 = SettingsTexts::TextById(TooManyFiles, language);
        break;
    }
    if (settings.splitMode == SplitMode::ByRows)
        ShowRowsMode(display, settings, language);
    else
        ShowPlan(display, PlanParts(settings, original.bytes()), original.choice, language);
    return display;
}
