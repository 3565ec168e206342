#include "app/frame/QtDialogLanguage.h"

#include "components/MessageService.h"
#include "texts/MainTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void applyQtDialogLanguage(Language language) {
    static QTranslator german;
    DialogMessageService::setButtonLanguage(language);
    // Sizes, dates and file types in Qt's dialogs follow the default locale.
    QLocale::setDefault(QLocale(language == Language::German ? QLocale::German : QLocale::English));
    if (language == Language::German) {
        // Without the translation files Qt's dialogs simply stay English.
        if (german.isEmpty())
            (void)german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!german.isEmpty())
            QCoreApplication::installTranslator(&german);
    } else {
        QCoreApplication::removeTranslator(&german);
    }
}
