/*
 * Reads a file's size and last-write time for the list, and formats a time with a small pattern of
 * two-letter fields.
 */
#include "app/list/FileFacts.h"

#include "texts/MainTexts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

std::int64_t FileSizeOf(const QString& path) {
    QFile file(path);
    // An empty path, or a file that cannot be opened for reading, gives size 0, the same as a
    // missing file.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

namespace {

// The value of a two-letter field of the date format; -1 when the letters are no field.
int fieldValue(const QDateTime& time, QStringView token) {
    if (token == u"dd")
        return time.date().day();
    if (token == u"mm")
        return time.date().month();
    if (token == u"yy")
        return time.date().year() % 100;
    if (token == u"hh")
        return time.time().hour();
    if (token == u"nn")
        return time.time().minute();
    return -1;
}

} // namespace

QString FormatFileDate(const QDateTime& time, const QString& format) {
    if (!time.isValid())
        return QStringLiteral("0");
    QString text;
    // Scans left to right: each two-letter field becomes its value padded to two digits, and any
    // other character is copied, so "hh:nn" at 9:07 gives "09:07".
    for (qsizetype i = 0; i < format.size();) {
        // Near the end, mid yields fewer than two characters, which match no field, so the
        // character is copied as it is.
        const int value = fieldValue(time, QStringView(format).mid(i, 2));
        if (value < 0) {
            text += format[i++];
            continue;
        }
        text += QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        i += 2;
    }
    return text;
}

QString FileDateText(const QString& path, Language language) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("0");
    return FormatFileDate(info.lastModified(), TextById(MainText::DateFormat, language));
}
