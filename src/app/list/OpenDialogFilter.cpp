/*
 * Converts the Add dialog's pipe-separated filter text into the filter form of Qt's file dialog.
 */
#include "app/list/OpenDialogFilter.h"

#include "app/frame/MainCaptions.h"

#include <QStringList>

QString FileDialogFilter(const QString& filterText) {
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    // Steps over description and pattern pairs, and a trailing part without a pair is dropped;
    // example: "All Files (*.*)|*.*" gives "All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description shows its patterns in brackets; the dialog reads them from there.
        const qsizetype bracket = description.lastIndexOf(u'(');
        // A description that starts with a bracket keeps it.
        if (bracket > 0 && description.endsWith(u')'))
            description = description.left(bracket).trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            // Qt's "*" matches names without a dot as well.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString OpenDialogFilterText(Language language) {
    return MainCaptionText(QStringLiteral("OpenDialog1"), language);
}
