#include "settings/CsvDelimiterDetection.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// A header longer than this is not looked at; the user's choice stands.
constexpr qint64 MostHeaderBytesLookedAt = 64 * 1024;

constexpr std::array<CsvDelimiter, 3> Candidates{CsvDelimiter::Comma, CsvDelimiter::Semicolon, CsvDelimiter::Tab};

} // namespace

std::optional<CsvDelimiter> DetectedCsvDelimiter(QByteArrayView start, bool whole) {
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    std::array<int, Candidates.size()> found{};
    bool quoted = false;
    bool recordEnded = whole;
    for (const char byte : start) {
        if (byte == '"') {
            // A doubled quote inside a field closes and opens again: the state comes out right.
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (byte == '\n' || byte == '\r') {
            recordEnded = true;
            break;
        }
        for (std::size_t i = 0; i < Candidates.size(); ++i)
            found[i] += byte == DelimiterCharacter(Candidates[i]) ? 1 : 0;
    }
    if (!recordEnded)
        return std::nullopt;
    std::optional<CsvDelimiter> only;
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
        if (found[i] == 0)
            continue;
        if (only)
            return std::nullopt;
        only = Candidates[i];
    }
    return only;
}

std::optional<CsvDelimiter> DetectedCsvDelimiterOfFile(const QString& path) {
    // Only a regular file is read: opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(MostHeaderBytesLookedAt);
    if (start.isEmpty() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DetectedCsvDelimiter(start, start.size() < MostHeaderBytesLookedAt && file.atEnd());
}
