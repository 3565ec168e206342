#pragma once

#include "engine/naming/JoinRecognition.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class TBReg;

enum class SplitMode { BySize, ByCount, ByRows };

// The separators a CSV split offers; a quote opens a field only after one.
enum class CsvDelimiter { Comma, Semicolon, Tab };
char DelimiterCharacter(CsvDelimiter delimiter);

// Size choices 6, 7 and 8 are a custom size in bytes, KB and MB; every other one is a preset
// (SizePresets.h).
constexpr int SizeChoiceCount = 16;
constexpr int CustomBytesIndex = 6;
constexpr int CustomKBIndex = 7;
constexpr int CustomMBIndex = 8;

// The preset's byte count as text ("1457664" for index 0); the empty text for a custom index.
QString PresetSizeText(int sizeIndex);
bool IsCustomSizeIndex(int sizeIndex);
// The size indexes in the order the size list shows them: every preset, then the custom units.
QList<int> SizeChoiceOrder();

// The split and join settings as the settings dialog edits them. Texts hold exactly what the
// dialog's edit boxes hold, so a text that is not a number survives a load and a save.
struct SplitSettings {
    SplitMode splitMode = SplitMode::BySize;
    int sizeIndex = 0;          // the size choice in force (0 ... 15)
    QString sizeText;           // part size text, in the unit of sizeIndex
    QString lastIndivSizeBytes; // remembered custom sizes, one per unit
    QString lastIndivSizeKB;
    QString lastIndivSizeMB;
    QString fileCountText = QStringLiteral("1"); // number of parts as typed
    int fileCountPosition = 2;                   // the up-down's position (2 ... 999)
    bool batchFile = true;
    bool batchDeleteParts = true;
    bool batchDeleteItself = true;
    bool shellScript = true;  // with the batch file, the rejoin shell script NAME.sh
    bool checksumFile = true; // a split writes the SHA-256 of every part and of the original
    bool linesWhole = false;  // a split by size or count ends its parts only where lines end
    // By rows: lines (CSV: records after the header) per part, as typed; one below a spreadsheet's
    // row limit, so that a part with its header still opens whole.
    QString rowsPerPartText = QStringLiteral("1048575");
    // The parts are CSV files, each starting with the header (lines whole follows).
    bool csv = false;
    CsvDelimiter csvDelimiter = CsvDelimiter::Comma;
    bool verifyWritten = false; // a split reads every part back from the drive and compares
    // How many lost parts the recovery files a split writes can rebuild, as typed; "0": none.
    QString recoveryPartsText = QStringLiteral("0");
    // Above "0" (up to "100"): the recovery files hold that percentage of fine slices instead.
    QString recoveryPercentText = QStringLiteral("0");
    JoinOrderPolicy joinOrder = JoinOrderPolicy::AskWhenUnclear;
    bool deleteSplitFiles = false;

    bool operator==(const SplitSettings&) const = default;
};

// The most recovery parts a split can write.
constexpr int MaxRecoveryParts = 32768;
// The recovery parts the settings ask for: the whole number typed, 0 for anything else.
int RecoveryPartCount(const SplitSettings& settings);
// The share of fine slices the settings ask for, 1 to 100; 0: recovery by parts.
int RecoveryPercent(const SplitSettings& settings);
// The percentage offered when the choice turns to percent, as the PAR2 tools' usual one.
constexpr int DefaultRecoveryPercent = 10;

// The rows per part typed: a whole number of at least 1, else nothing.
std::optional<std::int64_t> RowsPerPart(const SplitSettings& settings);
// Whether a split with these settings ends its parts only where lines (records) end.
bool EndsPartsAtLines(const SplitSettings& settings);

// Reads every value with its fallback; a missing or malformed value never stops the load.
SplitSettings LoadSettings(const TBReg& reg);
// Writes every value as it stands (the remembered custom sizes are written by RememberCustomSize).
void SaveSettings(const TBReg& reg, const SplitSettings& settings);

// Choosing a size: a preset shows its byte count, a custom unit its remembered value.
void ApplySizeChoice(SplitSettings& settings, int sizeIndex);
// Switching the mode; the count mode turns a number of parts of "1" into "2".
void ApplySplitMode(SplitSettings& settings, SplitMode mode);
// Leaving the size box: a custom size is remembered at once (stored and kept in settings).
void RememberCustomSize(const TBReg& reg, SplitSettings& settings);

// The number of parts box checks every keystroke: anything but a whole number from 2 to 999
// becomes "2". Returns the text the box shows and sets the position.
QString CheckedFileCount(const QString& typed, int& position);
