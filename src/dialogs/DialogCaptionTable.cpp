#include "dialogs/DialogCaptionTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace {
// A caption as a screen reader should say it: without its mnemonic mark and without the blanks
// that pad it to widen its button.
QString spokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        spoken.append(caption[i]);
    }
    return spoken.trimmed();
}
} // namespace

void applyCaptions(QWidget* dialog, std::span<const DialogCaption> captions, Language language) {
    for (const DialogCaption& caption : captions) {
        const QString text = caption.text.in(language);
        if (dialog->objectName() == QLatin1String(caption.control)) {
            dialog->setWindowTitle(text);
        } else if (auto* button = dialog->findChild<QAbstractButton*>(caption.control)) {
            button->setText(text);
            if (text != text.trimmed())
                button->setAccessibleName(spokenCaption(text));
        } else if (auto* label = dialog->findChild<QLabel*>(caption.control)) {
            label->setText(text);
        } else {
            qFatal("caption for a missing control %s", caption.control);
        }
    }
}

void applyAccessibleNames(QWidget* window, std::span<const AccessibleName> names, Language language) {
    for (const AccessibleName& name : names) {
        auto* control = window->findChild<QWidget*>(name.control);
        if (!control)
            qFatal("accessible name for a missing control %s", name.control);
        control->setAccessibleName(name.text.in(language));
    }
}
