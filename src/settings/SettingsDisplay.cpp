#include "settings/SettingsDisplay.h"

#include "core/QtNumberText.h"
#include "settings/PartArithmetic.h"
#include "settings/SettingsTexts.h"
#include "settings/SplitSettings.h"

namespace {

enum Message { NoFile = 1, TooManyFiles = 2, OnlyOnePart = 3, LargerThanOriginal = 5, IllegalSyntax = 6 };

QString GroupedBytes(const QString& decimalText) {
    return GroupDigits(decimalText) + QStringLiteral(" Bytes");
}

void ShowSizeMode(SettingsDisplay& display, const SplitSettings& settings, const OriginalSize& original,
                  Language language) {
    const std::int64_t count = PartCountForSize(original.bytesText, settings.sizeText, settings.sizeIndex);
    if (count == 1) {
        display.label1Colour = display.label8Colour = LabelColour::Red;
        display.label1 = SettingsTexts::TextById(OnlyOnePart, language);
        display.label8 = SettingsTexts::TextById(LargerThanOriginal, language);
    } else if (count < 1) {
        display.label1Colour = display.label8Colour = LabelColour::Red;
        if (original.choice != FileChoice::None)
            display.label1 = SettingsTexts::TextById(IllegalSyntax, language);
    } else {
        const std::int64_t partBytes = PartBytes(settings.sizeText, settings.sizeIndex);
        display.label1 = QString::number(count);
        display.label9 = QString::number(partBytes);
        display.label8 = GroupedBytes(display.label9);
    }
}

void ShowCountMode(SettingsDisplay& display, const SplitSettings& settings, const OriginalSize& original) {
    const std::int64_t partBytes = PartSizeForCount(original.bytesText, settings.fileCountText);
    if (partBytes <= 0)
        return;
    display.label1 = QString::number(settings.fileCountPosition);
    display.label9 = QString::number(partBytes);
    display.label8 = GroupedBytes(display.label9);
}

// By rows the number of parts shows only at the end; a rows text that is no number is marked.
void ShowRowsMode(SettingsDisplay& display, const SplitSettings& settings, Language language) {
    if (RowsPerPart(settings))
        return;
    display.label1Colour = LabelColour::Red;
    display.label1 = SettingsTexts::TextById(IllegalSyntax, language);
}

} // namespace

OriginalSize ReadOriginalSize(const QStringList& listSizes, const QList<int>& selectedRows) {
    OriginalSize original;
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
    if (settings.splitMode == SplitMode::BySize)
        ShowSizeMode(display, settings, original, language);
    else if (settings.splitMode == SplitMode::ByCount)
        ShowCountMode(display, settings, original);
    else
        ShowRowsMode(display, settings, language);
    return display;
}

std::optional<std::int64_t> UsablePartSize(const SettingsDisplay& display) {
    const std::optional<std::int64_t> count = wholeNumber(display.label1);
    if (!count || *count < 2)
        return std::nullopt;
    return wholeNumber(display.label9);
}
