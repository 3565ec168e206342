// The settings file: the window and parcelon read it, and every change rewrites it whole. Any
// program may have written it, so its bytes are the user's, whatever they hold.
#include "FuzzCheck.h"

#include "core/SettingsCopy.h"
#include "core/TBReg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

const QString ProbeName = QStringLiteral("FuzzProbe");
const QString ProbeValue = QStringLiteral("probe value");

std::unique_ptr<QTemporaryDir>& home() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

void removeHome() {
    home().reset();
}

bool& saveFailed() {
    static bool failed = false;
    return failed;
}

TBReg store() {
    return TBReg(QStringLiteral("Parcelon"), QStringLiteral("Brimvale"));
}

void writeStore(const QByteArray& bytes) {
    const QString path = store().storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "the settings file can be written into the fuzzer's folder");
}

QByteArray storeBytes() {
    QFile file(store().storePath());
    fuzzCheck(file.open(QIODevice::ReadOnly), "the settings file is still there");
    return file.readAll();
}

// Every text value of the file, read as the store reads it; nothing when it cannot be read.
std::optional<QHash<QString, QString>> textValues(const QByteArray& bytes) {
    SettingsCopy copy(bytes);
    QString reason;
    if (!copy.isReady(reason))
        return std::nullopt;
    QHash<QString, QString> values;
    for (const QString& key : copy.settings().allKeys()) {
        const QVariant value = copy.settings().value(key);
        if (value.metaType().id() == QMetaType::QString)
            values.insert(key, value.toString());
    }
    return values;
}

// One command's view of the store agrees with the file's text values.
void checkHeld(const std::optional<QHash<QString, QString>>& values) {
    const TBReg reg = store();
    SettingsFileRead problem;
    fuzzCheck(reg.holdValues(problem) == values.has_value(), "the store holds values exactly when the file reads");
    if (!values)
        return;
    for (auto value = values->begin(); value != values->end(); ++value)
        fuzzCheck(reg.Pop(value.key()) == value.value(), "every text value is held as the file has it");
}

// A save keeps every value it does not change, or fails and leaves the file as it was.
void checkSave(const QByteArray& bytes, const std::optional<QHash<QString, QString>>& values) {
    saveFailed() = false;
    store().Push(ProbeName, ProbeValue);
    if (saveFailed()) {
        fuzzCheck(storeBytes() == bytes, "a failed save leaves the file as it was");
        return;
    }
    fuzzCheck(values.has_value(), "a file whose values cannot be read is not saved over");
    const auto saved = textValues(storeBytes());
    fuzzCheck(saved.has_value() && saved->value(ProbeName) == ProbeValue, "a saved value reads back");
    for (auto value = values->begin(); value != values->end(); ++value) {
        if (value.key() != ProbeName)
            fuzzCheck(saved->contains(value.key()) && saved->value(value.key()) == value.value(),
                      "a save keeps the values it does not change");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    home() = std::make_unique<QTemporaryDir>();
    fuzzCheck(home()->isValid(), "a folder of its own");
    qputenv("XDG_CONFIG_HOME", home()->path().toLocal8Bit());
    std::atexit(removeHome);
    TBReg::setWriteFailureHandler([](const TBRegWriteFailure&) { saveFailed() = true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeStore(bytes);
    const std::optional<QHash<QString, QString>> values = textValues(bytes);
    checkHeld(values);
    checkSave(bytes, values);
    return 0;
}
