/*
 * Drops each "&" and keeps the character after it, so "&&" becomes "&"; a trailing "&" stays.
 */
#include "components/Mnemonics.h"

QString withoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}
