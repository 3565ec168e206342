// The commands that show the dialogs and run the operations.
#include "app/MainWindow.h"
#include "app/ProgramDialogs.h"
#include "app/frame/MainStatusBar.h"
#include "app/list/FileListModel.h"
#include "app/list/FileListViews.h"
#include "app/operations/OperationCommands.h"
#include "components/html/TBHTML.h"
#include "texts/MainTexts.h"

// The commands keep the dialogs' parts, and the progress display and runner must already exist.
// Until this runs m_commands is null, so the split, join and special split slots do nothing.
void MainWindow::createDialogs() {
    m_dialogs = std::make_unique<ProgramDialogs>(m_reg, this);
    m_commands =
        std::make_unique<OperationCommands>(*this, OperationTools{m_state, m_reg, *m_progress, *m_runner},
                                            m_dialogs->destination, m_dialogs->joinOrder, m_dialogs->specialSplit);
}

// Sizes come from the list's size texts, and a text that is not a number gives 0. Selection is
// marked in a second pass by row, so view rows must match model rows: with three files and rows 0
// and 2 selected, the flags are true, false, true.
std::vector<JoinCandidate> MainWindow::listCandidates() const {
    std::vector<JoinCandidate> files;
    files.reserve(static_cast<std::size_t>(m_files->itemCount()));
    for (int row = 0; row < m_files->itemCount(); ++row) {
        const FileListItem& item = m_files->item(row);
        files.push_back({item.path().toStdString(), item.sizeText.toLongLong(), false});
    }
    for (int row : m_listView->selectedRows())
        files[static_cast<std::size_t>(row)].selected = true;
    return files;
}

// Size texts are passed in list order together with the selected rows; ReadOriginalSize picks the
// only file's or the only selected file's size.
OriginalSize MainWindow::listOriginalSize() const {
    QStringList sizes;
    for (int row = 0; row < m_files->itemCount(); ++row)
        sizes.append(m_files->item(row).sizeText);
    return ReadOriginalSize(sizes, m_listView->selectedRows());
}

void MainWindow::showOperationFile(const QString& text) {
    m_statusBar->setPanelText(MainStatusBar::FilePanel, text);
}

// The previous result notice goes first, so it does not stay in sight while the new operation asks
// its questions.
void MainWindow::splitFile() {
    clearResultNotice();
    if (m_commands)
        m_commands->Splitten1Click();
}

void MainWindow::joinFiles() {
    clearResultNotice();
    if (m_commands)
        m_commands->Zusammenfhren1Click();
}

void MainWindow::specialSplit() {
    clearResultNotice();
    if (m_commands)
        m_commands->Spezial1Click();
}

// Before each modal run, the settings dialog is given the current language, the program folder and
// the size from the present list.
void MainWindow::showSettings() {
    if (!m_dialogs)
        return;
    SettingsDialog& settings = m_dialogs->settings;
    settings.setLanguage(m_language);
    settings.setProgramFolder(m_programFolder);
    settings.setOriginalSize(listOriginalSize());
    settings.exec();
}

// The link opens through the About dialog's HTML component, with the address in the current
// language, so nothing happens before createDialogs.
void MainWindow::openWebsite() {
    if (m_dialogs)
        m_dialogs->about.BHTML1()->CallExternUrl(TextById(MainText::WebAddress, m_language));
}

void MainWindow::sendFeedback() {
    if (m_dialogs)
        m_dialogs->about.BHTML1()->CallExternUrl(TextById(MainText::FeedbackAddress, m_language));
}

void MainWindow::showAbout() {
    if (!m_dialogs)
        return;
    m_dialogs->about.setLanguage(m_language);
    m_dialogs->about.exec();
}
