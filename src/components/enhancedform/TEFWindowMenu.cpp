/*
 * Builds and runs a popup window menu for a frameless form, with restore, minimise, maximise and
 * close entries. Each entry is enabled from the form's current window state and the caption
 * buttons it offers, and calls the matching QWidget slot on the form. The texts are German when
 * the default locale is German and English otherwise. The call returns only once the menu has
 * closed.
 */
#include "TEFWindowMenu.h"

#include <QLocale>
#include <QMenu>
#include <QWidget>

namespace {

struct MenuText {
    const char16_t* german;
    const char16_t* english;
};

// The '&' picks the mnemonic letter, and the text after '\t' is shown as the shortcut.
constexpr MenuText RestoreText{u"&Wiederherstellen", u"&Restore"};
constexpr MenuText MinimizeText{u"Mi&nimieren", u"Mi&nimize"};
constexpr MenuText MaximizeText{u"Ma&ximieren", u"Ma&ximize"};
constexpr MenuText CloseText{u"&Schließen\tAlt+F4", u"&Close\tAlt+F4"};

QString textOf(const MenuText& text) {
    return QString::fromUtf16(QLocale().language() == QLocale::German ? text.german : text.english);
}

} // namespace

void showWindowMenu(QWidget& form, TBorderIcons icons, const QPoint& globalPosition) {
    QMenu menu(&form);
    menu.setObjectName(QStringLiteral("WindowMenu"));
    // The state is read once, before any entry is built, so every entry is judged by the same
    // state.
    const bool minimized = form.isMinimized();
    const bool maximized = form.isMaximized();
    QAction* restore = menu.addAction(textOf(RestoreText), &form, &QWidget::showNormal);
    // Restore needs a minimised or maximised form and at least one of the two buttons: a maximised
    // form offering only biSystemMenu gets a disabled Restore.
    restore->setEnabled((minimized || maximized) && icons.testAnyFlags(biMinimize | biMaximize));
    // Minimise and Maximise appear together or not at all; one that is not offered is shown
    // greyed.
    if (icons.testFlag(biMinimize) || icons.testFlag(biMaximize)) {
        menu.addAction(textOf(MinimizeText), &form, &QWidget::showMinimized)
            ->setEnabled(icons.testFlag(biMinimize) && !minimized);
        menu.addAction(textOf(MaximizeText), &form, &QWidget::showMaximized)
            ->setEnabled(icons.testFlag(biMaximize) && !maximized);
    }
    menu.addSeparator();
    QAction* close = menu.addAction(textOf(CloseText), &form, &QWidget::close);
    close->setEnabled(icons.testFlag(biSystemMenu));
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    // exec runs its own event loop until an entry is chosen or the menu is dismissed; the menu is
    // a local and is destroyed on return.
    menu.exec(globalPosition);
}
