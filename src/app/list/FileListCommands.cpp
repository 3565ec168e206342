/*
 * Carries out the list's file commands by working on the list model, its views, the view settings
 * and the settings store together. Each add command gathers or filters paths and hands them to
 * FileListModel::AddFilesToList; the dialog and drop commands then call sortList, while clipboard
 * and command-line adds leave the order as it is. The language is read through m_language at every
 * call, so texts follow a language change without rebuilding this object.
 */
#include "app/list/FileListCommands.h"

#include "app/list/AddFilesDialog.h"
#include "app/list/FileListModel.h"
#include "app/list/FileListViews.h"
#include "app/list/ListQuestions.h"
#include "app/list/ListViewSettings.h"
#include "app/list/LocalFiles.h"
#include "app/list/OpenDialogFilter.h"
#include "components/MessageService.h"
#include "core/TBReg.h"
#include "engine/io/PathNames.h"
#include "texts/MainTexts.h"
#include "texts/ProgramIdentity.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Store key for the folder of the last successful add; it is read when the dialog opens and
// written after files are chosen.
const QString LastSourceDirValue = QStringLiteral("LastSourceDir");

bool userSaysYes(const QString& question) {
    // True only for an explicit Yes; any other answer counts as No.
    return MessageService::current().showMessage(question, ProgramIdentity::MessageTitle, MbQuestionYesNo) ==
           MessageAnswer::Yes;
}
} // namespace

FileListCommands::FileListCommands(QWidget* dialogParent, const TBReg& store, FileListModel& files,
                                   FileListViews& views, ListViewSettings& viewSettings, LanguageSource language,
                                   QObject* parent)
    : QObject(parent)
    , m_dialogParent(dialogParent)
    , m_store(store)
    , m_files(files)
    , m_views(views)
    , m_viewSettings(viewSettings)
    , m_language(std::move(language)) {}

void FileListCommands::setFileChooser(FileChooser chooser) {
    m_chooseFiles = std::move(chooser);
}

QStringList FileListCommands::chooseFiles(const QString& title, const QString& folder, const QString& filter) const {
    // A chooser set through setFileChooser takes precedence; without one, the real file dialog
    // opens over m_dialogParent.
    return m_chooseFiles ? m_chooseFiles(title, folder, filter)
                         : chooseFilesToAdd(m_dialogParent, title, folder, filter);
}

void FileListCommands::addFilesByDialog() {
    const Language language = m_language();
    const QStringList chosen = chooseFiles(TextById(MainText::AddFilesTitle, language), m_store.Pop(LastSourceDirValue),
                                           FileDialogFilter(OpenDialogFilterText(language)));
    // Cancelling leaves the list, the stored folder and the order untouched.
    if (chosen.isEmpty())
        return;
    m_files.AddFilesToList(chosen);
    // Only the folder of the first chosen file is stored for next time.
    m_store.Push(LastSourceDirValue, QString::fromStdString(folderPrefixOf(chosen.first().toStdString())));
    m_viewSettings.sortList();
}

void FileListCommands::addDroppedFiles(const QStringList& paths) {
    // Further drops are refused while these files are read in, and are accepted again before the
    // sort.
    m_views.setDropsAccepted(false);
    m_files.AddFilesToList(ExistingFiles(paths));
    m_views.setDropsAccepted(true);
    m_viewSettings.sortList();
}

void FileListCommands::addFilesFromClipboard() {
    // Appended where they are; the next sort puts them in order.
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        m_files.AddFilesToList(ExistingFiles(LocalPaths(*data)));
}

void FileListCommands::addCommandLineFiles(const QStringList& arguments) {
    m_files.AddFilesToList(ExistingFiles(CommandLinePaths(arguments)));
}

void FileListCommands::deleteSelectedFiles() {
    const QList<int> rows = m_views.selectedRows();
    if (rows.isEmpty())
        return;
    // The question is worded with the number of selected rows, and nothing is removed unless the
    // answer is Yes.
    if (userSaysYes(DeleteQuestionText(static_cast<int>(rows.size()), m_language())))
        m_files.removeItemRows(rows);
}

void FileListCommands::clearList() {
    // Asked even when the list is empty.
    if (userSaysYes(TextById(MainText::ClearListQuestion, m_language())))
        m_files.clearList();
}

void FileListCommands::selectAllFiles() {
    // Selection belongs to the views; the model is not touched.
    m_views.selectAll();
}
