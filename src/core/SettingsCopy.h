#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// QSettings on a private copy of a settings file's bytes. QSettings never opens the user's file
// itself: a FIFO there would hang it, and on a full disk its save can leave the file empty.
class SettingsCopy {
public:
    explicit SettingsCopy(const QByteArray& fileBytes);

    // False when the private copy could not be made or QSettings did not read all of it; `reason`
    // is then the system's reason, or empty when there is none (QSettings tells none).
    bool isReady(QString& reason) const;
    QSettings& settings() { return *m_settings; }

    // The file's bytes with the changes made through settings(); false, with `reason` as for
    // isReady, when they could not be written or read back with every value.
    bool changedBytes(QByteArray& bytes, QString& reason);

    // For tests: QSettings gets only the first `bytes` bytes of every copy, as when its read of
    // the copy fails part way (it says nothing of that). A negative value ends the limit.
    static void limitReadingForTest(qsizetype bytes);

private:
    QTemporaryDir m_folder;
    QString m_problem;
    std::unique_ptr<QSettings> m_settings;
};
