/*
 * Implements the settings store. Each save reads the whole current file, applies the values to a
 * SettingsCopy, checks they read back, and replaces the file through saveWholeFile; failures go to
 * one static handler or to a warning. Pop reads the file afresh unless holdValues has filled
 * m_heldValues, and then answers from that snapshot instead. Batch counts open batches: Pushes
 * made while any is open wait in m_pendingValues, and the outermost Batch saves them in one write.
 * Group helpers store a choice as its 1-based position in text, and the folder helpers map shell
 * folder names to XDG locations.
 */
#include "core/TBReg.h"

#include "core/QtNumberText.h"
#include "core/SettingsCopy.h"
#include "core/WholeFileSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withTrailingSlash(QString path) {
    // An empty path stays empty, so a folder with no counterpart never becomes "/".
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString applicationsFolder() {
    // Without a data home there is no applications folder, rather than a relative "/applications".
    return dataHome().isEmpty() ? QString() : dataHome() + QStringLiteral("/applications");
}

// A function-local static shared by every TBReg, so one handler covers all stores.
TBReg::WriteFailureHandler& writeFailureHandler() {
    static TBReg::WriteFailureHandler handler;
    return handler;
}

void reportWriteFailure(const TBRegWriteFailure& failure) {
    if (writeFailureHandler())
        writeFailureHandler()(failure);
    else
        qWarning("Could not write the settings %s to %s: %s", qPrintable(failure.valueNames.join(u", ")),
                 qPrintable(failure.storePath), qPrintable(failure.systemReason));
}

// Writes `values` into the store at `path`; false, with `failure` telling why, leaves the file as it was.
bool savedValues(const QString& path, const QList<std::pair<QString, QString>>& values, TBRegWriteFailure& failure) {
    // The file is read anew for every save, so values another process wrote since the last read
    // are kept beside ours.
    const SettingsFileRead current = readSettingsFile(path);
    if (current.failed()) {
        // Writing would replace values we could not read.
        failure.storeNotRegularFile = current.state == SettingsFileRead::State::NotRegularFile;
        failure.systemReason = current.systemReason;
        return false;
    }
    // A missing file leaves `bytes` empty, so the copy starts with no values and the save creates
    // the file.
    SettingsCopy copy(current.bytes);
    QByteArray bytes;
    const auto copied = [&] {
        if (!copy.isReady(failure.systemReason))
            return false;
        for (const auto& [name, value] : values)
            copy.settings().setValue(name, value);
        return copy.changedBytes(bytes, failure.systemReason);
    };
    if (!copied()) {
        // valuesNotKept is set only when no system reason came back, that is, when QSettings read
        // the copy or its read-back only in part.
        failure.valuesNotKept = failure.systemReason.isEmpty();
        return false;
    }
    // Creates the organisation folder, such as "~/.config/Org", so that the first save has a
    // folder to go into.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveWholeFile(path, bytes, failure.systemReason);
}

} // namespace

TBReg::TBReg(QString programmname, QString firmenname)
    : Programmname(std::move(programmname))
    , Firmenname(std::move(firmenname)) {}

QString TBReg::storePath() const {
    // With configHome "/home/u/.config", Firmenname "Org" and Programmname "App" this gives
    // "/home/u/.config/Org/App.conf"; an empty Firmenname gives "/home/u/.config/App.conf".
    const QString relative = Firmenname.isEmpty() ? Programmname : Firmenname + u'/' + Programmname;
    return configHome() + u'/' + relative + QStringLiteral(".conf");
}

void TBReg::Push(const QString& valueName, const QString& value) const {
    // Inside a batch the value is queued in order. setValue is then applied in that order, so a
    // later Push of the same name wins.
    if (m_openBatches > 0)
        m_pendingValues.append({valueName, value});
    else
        save({{valueName, value}});
}

void TBReg::save(const QList<std::pair<QString, QString>>& values) const {
    TBRegWriteFailure failure;
    failure.storePath = storePath();
    for (const auto& [name, value] : values)
        failure.valueNames.append(name);
    // valueNames lists every name in this save, so a failed Batch reports all of its values at
    // once.
    if (!savedValues(failure.storePath, values, failure))
        reportWriteFailure(failure);
}

QString TBReg::Pop(const QString& valueName) const {
    // Push does not update the snapshot, so while values are held, a Pop after a Push still gives
    // the value read by holdValues.
    if (m_heldValues)
        return m_heldValues->value(valueName);
    const SettingsFileRead file = readState();
    // A missing, non-regular or unreadable store all read as a missing value.
    if (file.state != SettingsFileRead::State::Read)
        return {};
    // Lines of a damaged file that still parse are kept; the rest reads as missing.
    SettingsCopy copy(file.bytes);
    QString reason;
    if (!copy.isReady(reason))
        return {};
    // A key absent from the file gives an invalid QVariant, which fails the text check below and
    // reads as empty.
    const QVariant value = copy.settings().value(valueName);
    // Only text is ours; lists or typed values someone else wrote read as missing.
    if (value.metaType().id() != QMetaType::QString)
        return {};
    return value.toString();
}

SettingsFileRead TBReg::readState() const {
    return readSettingsFile(storePath());
}

bool TBReg::holdValues(SettingsFileRead& problem) const {
    problem = readState();
    if (problem.failed())
        return false;
    QHash<QString, QString> values;
    // A missing store holds an empty set, so every later Pop gives empty text without touching the
    // file.
    if (problem.state == SettingsFileRead::State::Read) {
        SettingsCopy copy(problem.bytes);
        if (!copy.isReady(problem.systemReason)) {
            problem.state = SettingsFileRead::State::Unreadable;
            return false;
        }
        // Only text is ours; lists or typed values someone else wrote read as missing.
        for (const QString& key : copy.settings().allKeys()) {
            const QVariant value = copy.settings().value(key);
            if (value.metaType().id() == QMetaType::QString)
                values.insert(key, value.toString());
        }
    }
    m_heldValues = std::move(values);
    return true;
}

TBReg::Batch::Batch(const TBReg& reg)
    : m_reg(reg) {
    ++m_reg.m_openBatches;
}

TBReg::Batch::~Batch() {
    // Only the outermost Batch saves; inner batches ending, or a batch with nothing pending, do
    // nothing.
    if (--m_reg.m_openBatches > 0 || m_reg.m_pendingValues.isEmpty())
        return;
    // The queue is taken and emptied before saving, so the next batch starts empty whether or not
    // this save succeeds.
    const QList<std::pair<QString, QString>> values = std::exchange(m_reg.m_pendingValues, {});
    m_reg.save(values);
}

void TBReg::PushCheckBox(const QString& valueName, bool checked) const {
    Push(valueName, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TBReg::PopCheckBox(const QString& valueName, bool defaultValue) const {
    const QString text = Pop(valueName);
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    return defaultValue;
}

void TBReg::PushGroupPosition(const QString& valueName, int position) const {
    Push(valueName, QString::number(position));
}

void TBReg::PushBool(const QString& valueName, std::initializer_list<bool> flags) const {
    int position = 0;
    // The last set flag wins: {false, true, false} stores 2, {true, true} stores 2, and all false
    // stores 0.
    for (int i = 1; bool flag : flags) {
        if (flag)
            position = i;
        ++i;
    }
    PushGroupPosition(valueName, position);
}

int TBReg::PopGroupPosition(const QString& valueName, int groupSize, int defaultPosition) const {
    const QString text = Pop(valueName);
    // Only the exact texts "1".."N" count; "01", " 1" or "7" in a group of three do not.
    for (int position = 1; position <= groupSize; ++position) {
        if (text == QString::number(position))
            return position;
    }
    // For a group of three, a default of 5 or 0 gives 0, which leaves every flag as it is.
    return defaultPosition >= 1 && defaultPosition <= groupSize ? defaultPosition : 0;
}

void TBReg::PopBool(const QString& valueName, std::initializer_list<bool*> flags, int defaultPosition) const {
    const int position = PopGroupPosition(valueName, static_cast<int>(flags.size()), defaultPosition);
    // Position 2 sets the flag behind the second pointer; the others are not reset, so the caller
    // clears the group first when needed.
    if (position > 0)
        *flags.begin()[position - 1] = true;
}

bool TBReg::IsInt(const QString& text) {
    return ::IsInt(QStringView(text));
}

QString TBReg::AppDir() {
    // Without a QCoreApplication the program's path comes from the /proc/self/exe link, which
    // needs Linux's /proc.
    if (QCoreApplication::instance())
        return withTrailingSlash(QCoreApplication::applicationDirPath());
    return withTrailingSlash(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString TBReg::GetShellFolder(const QString& shellFolderName) {
    const auto user = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    // An unknown name leaves `path` empty, and withTrailingSlash keeps it empty.
    QString path;
    if (shellFolderName == u"Desktop")
        path = user(QStandardPaths::DesktopLocation);
    else if (shellFolderName == u"Personal")
        path = user(QStandardPaths::DocumentsLocation);
    else if (shellFolderName == u"AppData")
        path = configHome();
    else if (shellFolderName == u"Cache")
        path = user(QStandardPaths::GenericCacheLocation);
    else if (shellFolderName == u"Fonts")
        path = dataHome().isEmpty() ? QString() : dataHome() + QStringLiteral("/fonts");
    else if (shellFolderName == u"Startup")
        path = configHome().isEmpty() ? QString() : configHome() + QStringLiteral("/autostart");
    // Launchers in the applications folder appear in the desktop's menu and in every file
    // manager's "Open with" list, which is what Programs, Start Menu and Send To stand for here.
    else if (shellFolderName == u"Programs" || shellFolderName == u"Start Menu" || shellFolderName == u"SendTo")
        path = applicationsFolder();
    // Favorites, NetHood and unknown names have no counterpart here.
    return withTrailingSlash(path);
}

QString TBReg::GetDirCache() {
    return GetShellFolder(QStringLiteral("Cache"));
}
QString TBReg::GetDirDesktop() {
    return GetShellFolder(QStringLiteral("Desktop"));
}
QString TBReg::GetDirFavorites() {
    return GetShellFolder(QStringLiteral("Favorites"));
}
QString TBReg::GetDirFonts() {
    return GetShellFolder(QStringLiteral("Fonts"));
}
QString TBReg::GetDirNetHood() {
    return GetShellFolder(QStringLiteral("NetHood"));
}
QString TBReg::GetDirPersonal() {
    return GetShellFolder(QStringLiteral("Personal"));
}
QString TBReg::GetDirPrograms() {
    return GetShellFolder(QStringLiteral("Programs"));
}
QString TBReg::GetDirSendTo() {
    return GetShellFolder(QStringLiteral("SendTo"));
}
QString TBReg::GetDirStartMenu() {
    return GetShellFolder(QStringLiteral("Start Menu"));
}
QString TBReg::GetDirStartup() {
    return GetShellFolder(QStringLiteral("Startup"));
}
QString TBReg::GetDirAppData() {
    return GetShellFolder(QStringLiteral("AppData"));
}
// No folder maps to quick launch, so this is always empty text.
QString TBReg::GetDirQuickLaunch() {
    return {};
}

void TBReg::setWriteFailureHandler(WriteFailureHandler handler) {
    writeFailureHandler() = std::move(handler);
}
