/*
 * Loads the split settings from the store into a SplitSettings, keeps its fields consistent while
 * the dialog edits them, and writes them back. LoadSettings reads each key with a fallback and
 * calls ApplySplitMode last, so the mode's adjustments act on the loaded values. The size index
 * decides sizeText: a preset supplies its byte count, and a custom unit supplies its remembered
 * text, which RememberCustomSize updates in both the struct and the store. Texts are kept exactly
 * as typed, and the numeric readers below check them only when asked, falling back on bad input.
 */
#include "settings/SplitSettings.h"

#include "core/QtNumberText.h"
#include "core/TBReg.h"
#include "settings/SizePresets.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int MinFileCount = 2;
constexpr int MaxFileCount = 999;

// A text of one to nine digits whose value lies in [low, high]; longer texts have never been
// taken, not even zeros in front of a small number.
std::optional<int> WholeNumberIn(const QString& text, int low, int high) {
    // A value within [low, high] always fits in int, so the cast below cannot overflow.
    const std::optional<std::int64_t> value = text.size() <= 9 ? wholeNumber(text) : std::nullopt;
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return static_cast<int>(*value);
}

// These are the same keys that LoadSettings reads the remembered custom sizes from, so a size
// stored here comes back on the next load.
QString CustomSizeValueName(int sizeIndex) {
    switch (sizeIndex) {
    case CustomBytesIndex:
        return QStringLiteral("LastIndivSizeBytes");
    case CustomKBIndex:
        return QStringLiteral("LastIndivSizeKB");
    case CustomMBIndex:
        return QStringLiteral("LastIndivSizeMB");
    default:
        return {};
    }
}

// Points into the given settings, so callers can both read and overwrite the remembered text;
// nullptr tells callers the index is not a custom unit.
QString* RememberedCustomSize(SplitSettings& settings, int sizeIndex) {
    switch (sizeIndex) {
    case CustomBytesIndex:
        return &settings.lastIndivSizeBytes;
    case CustomKBIndex:
        return &settings.lastIndivSizeKB;
    case CustomMBIndex:
        return &settings.lastIndivSizeMB;
    default:
        return nullptr;
    }
}

// Keeps the up-down position within 2 to 999 even when the text allows 1, e.g. a loaded "1" keeps
// its text while the position becomes 2.
int ClampedPosition(int value) {
    return std::clamp(value, MinFileCount, MaxFileCount);
}

} // namespace

// For example, index 9 gives "4290772992".
QString PresetSizeText(int sizeIndex) {
    const SizePreset* preset = PresetOfSizeIndex(sizeIndex);
    return preset ? QString::number(preset->bytes) : QString();
}

bool IsCustomSizeIndex(int sizeIndex) {
    return sizeIndex >= CustomBytesIndex && sizeIndex <= CustomMBIndex;
}

// The result is 0 to 5, 9 to 15, then 6, 7, 8, so the custom units come last even though their
// indexes are numerically in the middle.
QList<int> SizeChoiceOrder() {
    QList<int> order;
    for (const SizePreset& preset : SizePresets())
        order << preset.sizeIndex;
    order << CustomBytesIndex << CustomKBIndex << CustomMBIndex;
    return order;
}

SplitSettings LoadSettings(const TBReg& reg) {
    SplitSettings settings;
    settings.lastIndivSizeBytes = reg.Pop(QStringLiteral("LastIndivSizeBytes"));
    settings.lastIndivSizeKB = reg.Pop(QStringLiteral("LastIndivSizeKB"));
    settings.lastIndivSizeMB = reg.Pop(QStringLiteral("LastIndivSizeMB"));

    // Anything outside 0 to 15, or not a number, falls back to 0. Every index from 0 to 15 is
    // either a custom unit or a preset, so the sizeText chosen next is never left empty for want
    // of a preset.
    settings.sizeIndex = WholeNumberIn(reg.Pop(QStringLiteral("SizeIndex")), 0, SizeChoiceCount - 1).value_or(0);
    // A preset's size is its fixed byte count, so a fresh store can split at once; the stored
    // "Size" only ever held that count for a preset anyway.
    settings.sizeText = IsCustomSizeIndex(settings.sizeIndex) ? *RememberedCustomSize(settings, settings.sizeIndex)
                                                              : PresetSizeText(settings.sizeIndex);

    const QString fileCount = reg.Pop(QStringLiteral("FileCount"));
    // Only a count from 1 to 999 replaces the defaults; otherwise the text stays "1" and the
    // position 2.
    if (const std::optional<int> count = WholeNumberIn(fileCount, 1, MaxFileCount)) {
        settings.fileCountText = fileCount;
        settings.fileCountPosition = ClampedPosition(*count);
    }

    // The second argument of each PopCheckBox is the value used when the key gives none.
    settings.deleteSplitFiles = reg.PopCheckBox(QStringLiteral("DeleteSplitFiles"), false);
    settings.batchFile = reg.PopCheckBox(QStringLiteral("BatchFile"), true);
    settings.batchDeleteParts = reg.PopCheckBox(QStringLiteral("BatchDelSplitFile"), true);
    settings.batchDeleteItself = reg.PopCheckBox(QStringLiteral("BatchDelItself"), true);
    settings.shellScript = reg.PopCheckBox(QStringLiteral("ShellScript"), true);
    settings.checksumFile = reg.PopCheckBox(QStringLiteral("ChecksumFile"), true);
    settings.linesWhole = reg.PopCheckBox(QStringLiteral("LinesWhole"), false);
    settings.verifyWritten = reg.PopCheckBox(QStringLiteral("VerifyWritten"), false);
    // An empty stored text keeps the default "1048575" rather than blanking the box.
    if (const QString rows = reg.Pop(QStringLiteral("RowsPerPart")); !rows.isEmpty())
        settings.rowsPerPartText = rows;
    settings.csv = reg.PopCheckBox(QStringLiteral("CsvParts"), false);
    // Positions 1 to 3 become Comma, Semicolon and Tab, which is the same order in which
    // SaveSettings writes the group's flags.
    settings.csvDelimiter = static_cast<CsvDelimiter>(reg.PopGroupPosition(QStringLiteral("CsvDelimiter"), 3, 1) - 1);
    // The recovery texts are checked on load but saved unchecked, so an out-of-range value such as
    // "40000" is dropped here and "0" stays.
    if (const QString recovery = reg.Pop(QStringLiteral("RecoveryParts")); WholeNumberIn(recovery, 0, MaxRecoveryParts))
        settings.recoveryPartsText = recovery;
    if (const QString percent = reg.Pop(QStringLiteral("RecoveryPercent")); WholeNumberIn(percent, 0, 100))
        settings.recoveryPercentText = percent;

    // The policy's values are the group positions 1 to 3.
    settings.joinOrder = static_cast<JoinOrderPolicy>(reg.PopGroupPosition(QStringLiteral("KitFileAsk"), 3, 1));

    // The modes' values are the group positions 1 to 3.
    ApplySplitMode(settings, static_cast<SplitMode>(reg.PopGroupPosition(QStringLiteral("SplitMode"), 3, 1) - 1));
    // ApplySplitMode ran after the count was read, so in count mode a loaded "1" is already "2"
    // here.
    return settings;
}

// Comma breaks out of the switch to the final return, so any value that no case matches also gives
// ','.
char DelimiterCharacter(CsvDelimiter delimiter) {
    switch (delimiter) {
    case CsvDelimiter::Semicolon:
        return ';';
    case CsvDelimiter::Tab:
        return '\t';
    case CsvDelimiter::Comma:
        break;
    }
    return ',';
}

// Anything wholeNumber rejects, and any value of 0 or less, gives nothing; for example "500" gives
// 500 and "0" gives nullopt.
std::optional<std::int64_t> RowsPerPart(const SplitSettings& settings) {
    const std::optional<std::int64_t> rows = wholeNumber(settings.rowsPerPartText);
    if (!rows || *rows < 1)
        return std::nullopt;
    return rows;
}

// CSV parts and the by-rows mode end parts at line ends whatever linesWhole says.
bool EndsPartsAtLines(const SplitSettings& settings) {
    return settings.linesWhole || settings.csv || settings.splitMode == SplitMode::ByRows;
}

// A text out of range, such as "40000", counts as 0 parts.
int RecoveryPartCount(const SplitSettings& settings) {
    return WholeNumberIn(settings.recoveryPartsText, 0, MaxRecoveryParts).value_or(0);
}

int RecoveryPercent(const SplitSettings& settings) {
    return WholeNumberIn(settings.recoveryPercentText, 0, 100).value_or(0);
}

// oneSave lives until the function returns, so every push below falls within its lifetime.
void SaveSettings(const TBReg& reg, const SplitSettings& settings) {
    const TBReg::Batch oneSave(reg);
    // One flag per group position, with BySize first, which matches the position minus one that
    // LoadSettings uses.
    reg.PushBool(QStringLiteral("SplitMode"),
                 {settings.splitMode == SplitMode::BySize, settings.splitMode == SplitMode::ByCount,
                  settings.splitMode == SplitMode::ByRows});
    reg.Push(QStringLiteral("SizeIndex"), QString::number(settings.sizeIndex));
    reg.Push(QStringLiteral("Size"), settings.sizeText);
    reg.Push(QStringLiteral("FileCount"), settings.fileCountText);
    reg.PushCheckBox(QStringLiteral("BatchFile"), settings.batchFile);
    reg.PushCheckBox(QStringLiteral("BatchDelSplitFile"), settings.batchDeleteParts);
    reg.PushCheckBox(QStringLiteral("BatchDelItself"), settings.batchDeleteItself);
    reg.PushCheckBox(QStringLiteral("ShellScript"), settings.shellScript);
    reg.PushCheckBox(QStringLiteral("ChecksumFile"), settings.checksumFile);
    reg.PushCheckBox(QStringLiteral("LinesWhole"), settings.linesWhole);
    reg.PushCheckBox(QStringLiteral("VerifyWritten"), settings.verifyWritten);
    reg.Push(QStringLiteral("RowsPerPart"), settings.rowsPerPartText);
    reg.PushCheckBox(QStringLiteral("CsvParts"), settings.csv);
    reg.PushBool(QStringLiteral("CsvDelimiter"),
                 {settings.csvDelimiter == CsvDelimiter::Comma, settings.csvDelimiter == CsvDelimiter::Semicolon,
                  settings.csvDelimiter == CsvDelimiter::Tab});
    reg.Push(QStringLiteral("RecoveryParts"), settings.recoveryPartsText);
    reg.Push(QStringLiteral("RecoveryPercent"), settings.recoveryPercentText);
    reg.PushCheckBox(QStringLiteral("DeleteSplitFiles"), settings.deleteSplitFiles);
    // The same order as positions 1 to 3, which LoadSettings casts straight to JoinOrderPolicy.
    reg.PushBool(QStringLiteral("KitFileAsk"),
                 {settings.joinOrder == JoinOrderPolicy::AskWhenUnclear,
                  settings.joinOrder == JoinOrderPolicy::AlwaysAsk, settings.joinOrder == JoinOrderPolicy::NeverAsk});
}

// An index that is neither a custom unit nor a preset, such as 20, changes sizeIndex but leaves
// sizeText as it was.
void ApplySizeChoice(SplitSettings& settings, int sizeIndex) {
    settings.sizeIndex = sizeIndex;
    if (const QString* remembered = RememberedCustomSize(settings, sizeIndex))
        settings.sizeText = *remembered;
    else if (PresetOfSizeIndex(sizeIndex))
        settings.sizeText = PresetSizeText(sizeIndex);
}

// Switching to BySize reloads sizeText from the index, so a custom size typed but not yet passed
// through RememberCustomSize is replaced by the remembered one.
void ApplySplitMode(SplitSettings& settings, SplitMode mode) {
    settings.splitMode = mode;
    if (mode == SplitMode::BySize) {
        ApplySizeChoice(settings, settings.sizeIndex);
    } else if (mode == SplitMode::ByCount && settings.fileCountText == QLatin1String("1")) {
        settings.fileCountText = QStringLiteral("2");
        settings.fileCountPosition = MinFileCount;
    }
}

// For a preset index nothing is stored, and neither the settings nor the store change.
void RememberCustomSize(const TBReg& reg, SplitSettings& settings) {
    QString* remembered = RememberedCustomSize(settings, settings.sizeIndex);
    if (!remembered)
        return;
    *remembered = settings.sizeText;
    reg.Push(CustomSizeValueName(settings.sizeIndex), settings.sizeText);
}

// For example, "15" is kept with position 15, while "1000", "1" or "" each become "2" with
// position 2.
QString CheckedFileCount(const QString& typed, int& position) {
    if (const std::optional<int> count = WholeNumberIn(typed, MinFileCount, MaxFileCount)) {
        position = *count;
        return typed;
    }
    position = MinFileCount;
    return QString::number(MinFileCount);
}
