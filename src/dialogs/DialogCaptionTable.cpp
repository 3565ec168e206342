/*
 * Writes texts from a dialog's caption and accessible-name tables into its controls, found by
 * object name, in the chosen language.
 */
#include "dialogs/DialogCaptionTable.h"

#include "components/Mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

// An entry naming the dialog itself sets the window title; otherwise the first button, then the
// first label, of that name gets the text. A name that matches neither is fatal, so a table and
// its dialog must agree.
void applyCaptions(QWidget* dialog, std::span<const DialogCaption> captions, Language language) {
    for (const DialogCaption& caption : captions) {
        const QString text = caption.text.in(language);
        if (dialog->objectName() == QLatin1String(caption.control)) {
            dialog->setWindowTitle(text);
        } else if (auto* button = dialog->findChild<QAbstractButton*>(caption.control)) {
            button->setText(text);
            // A caption padded with blanks to widen its button is read without them.
            if (text != text.trimmed())
                button->setAccessibleName(withoutMnemonic(text).trimmed());
        } else if (auto* label = dialog->findChild<QLabel*>(caption.control)) {
            label->setText(text);
        } else {
            qFatal("caption for a missing control %s", caption.control);
        }
    }
}

// Any widget type of that name receives the name. A missing control is fatal here as well.
void applyAccessibleNames(QWidget* window, std::span<const AccessibleName> names, Language language) {
    for (const AccessibleName& name : names) {
        auto* control = window->findChild<QWidget*>(name.control);
        if (!control)
            qFatal("accessible name for a missing control %s", name.control);
        control->setAccessibleName(name.text.in(language));
    }
}
