// The main window's language: reading and storing it, the two switch commands and the captions.
#include "app/MainWindow.h"

#include "app/frame/MainAccessibleNames.h"
#include "app/frame/MainCaptions.h"
#include "app/frame/MainStatusBar.h"
#include "app/frame/QtDialogLanguage.h"
#include "app/list/FileListModel.h"
#include "components/MessageService.h"
#include "texts/StoredLanguage.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// Takes the stored language and hands it to the list model and to Qt's own dialogs before the menu
// ticks are set, so dates and dialog texts match the ticked language; the captions are left to
// applyCaptions.
void MainWindow::readLanguage() {
    m_language = ReadStoredLanguage(m_reg);
    m_files->setLanguage(m_language);
    applyQtDialogLanguage(m_language);
    setLanguageTicks();
}

void MainWindow::setLanguageTicks() {
    // Each language has two twin menu items, suffixed "1" and "2", and both twins get the same
    // tick, so exactly one language shows as ticked.
    for (const char* twin : {"1", "2"}) {
        menuItem(QStringLiteral("Deutsch") + QLatin1String(twin))->setChecked(m_language == Language::German);
        menuItem(QStringLiteral("English") + QLatin1String(twin))->setChecked(m_language == Language::English);
    }
}

void MainWindow::switchToGerman() {
    switchLanguage(Language::German);
}

void MainWindow::switchToEnglish() {
    switchLanguage(Language::English);
}

void MainWindow::switchLanguage(Language language) {
    // Dates in the list were written in the current language's format, so a listed file locks it.
    const QAction* other =
        menuItem(language == Language::German ? QStringLiteral("English1") : QStringLiteral("Deutsch1"));
    // The other language's tick means a real change is asked for: if English is current, three
    // files are listed and Deutsch is clicked, the ticks are put back and the lock message shows.
    // Choosing the current language again passes through.
    if (other->isChecked() && m_files->itemCount() > 0) {
        setLanguageTicks(); // a click has already toggled the chosen item
        MessageService::current().showMessage(textById(MainText::LanguageLocked), m_messageTitle, MbExclamationOk);
        return;
    }
    // The new language is stored and the captions are applied before the command states are
    // recomputed, so the idle texts redrawn there come out in the new language.
    m_language = language;
    m_files->setLanguage(language);
    applyQtDialogLanguage(language);
    setLanguageTicks();
    StoreLanguage(m_reg, language);
    applyCaptions();
    updateCommandStates();
}

void MainWindow::applyCaptions() {
    applyAccessibleNames(this, MainAccessibleNames, m_language);
    applyAccessibleNames(m_statusBar, StatusLampNames, m_language);
    // Each caption's object name is tried as a toolbar button, then as a submenu, then as a menu
    // item; the first match takes the text, and names matching none are skipped.
    for (const MainCaption& caption : MainCaptionTable()) {
        const QString& text = caption.text(m_language);
        if (QToolButton* button = toolButton(caption.objectName)) {
            button->setText(text);
        } else if (QMenu* submenu = menu(caption.objectName)) {
            submenu->setTitle(text);
        } else if (QAction* action = menuItem(caption.objectName)) {
            action->setText(text);
        }
    }
}
