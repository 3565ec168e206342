#include "core/SettingsCopy.h"

#include <QFile>
#include <algorithm>

namespace {

// Put after the file's own lines: QSettings reads no further than a failed read, and it says
// nothing of it, so a value that stands last is there only when the whole copy was read.
const QString EndMarkGroup = QStringLiteral("ParcelonCopyEndMark");
const QString EndMarkKey = EndMarkGroup + QStringLiteral("/complete");
const QByteArray EndMark = QByteArrayLiteral("\n\n[ParcelonCopyEndMark]\ncomplete=1\n");

qsizetype& readingLimit() {
    static qsizetype limit = -1;
    return limit;
}

bool sameValues(const QSettings& written, const QSettings& readBack) {
    const QStringList keys = written.allKeys();
    if (keys != readBack.allKeys())
        return false;
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return written.value(key) == readBack.value(key); });
}

} // namespace

SettingsCopy::SettingsCopy(const QByteArray& fileBytes) {
    if (!m_folder.isValid()) {
        m_problem = m_folder.errorString();
        return;
    }
    const QString path = m_folder.filePath(QStringLiteral("settings.conf"));
    QFile copy(path);
    QByteArray bytes = fileBytes + EndMark;
    if (readingLimit() >= 0)
        bytes.truncate(readingLimit());
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        m_problem = copy.errorString();
        return;
    }
    copy.close();
    auto settings = std::make_unique<QSettings>(path, QSettings::NativeFormat);
    if (!settings->contains(EndMarkKey))
        return; // read in part or not at all
    settings->remove(EndMarkGroup);
    m_settings = std::move(settings);
}

void SettingsCopy::limitReadingForTest(qsizetype bytes) {
    readingLimit() = bytes;
}

bool SettingsCopy::isReady(QString& reason) const {
    reason = m_problem;
    return m_settings != nullptr;
}

bool SettingsCopy::changedBytes(QByteArray& bytes, QString& reason) {
    m_settings->sync();
    reason.clear();
    // A format error only says the old file had lines QSettings could not read; the write went through.
    if (m_settings->status() == QSettings::AccessError)
        return false;
    QFile copy(m_settings->fileName());
    if (!copy.open(QIODevice::ReadOnly)) {
        reason = copy.errorString();
        return false;
    }
    bytes = copy.readAll();
    if (copy.error() != QFileDevice::NoError) {
        reason = copy.errorString();
        return false;
    }
    // QSettings's own save can report success on a full disk and leave the copy short, so the
    // bytes must give back every value before they may replace the user's file.
    SettingsCopy check(bytes);
    return check.isReady(reason) && sameValues(*m_settings, check.settings());
}
