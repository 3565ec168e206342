/*
 * Turns an error number into a reason the user reads: the program's own phrase for NotRegularFile,
 * otherwise the system's text decoded from the local 8-bit encoding.
 */
#include "texts/SystemReasonText.h"

#include "engine/operation/SystemError.h"
#include "texts/TextPair.h"

namespace {

constexpr TextPair NotRegularFileText = {u"keine gewöhnliche Datei", u"not a regular file"};

} // namespace

QString SystemReasonText(int systemError, Language language) {
    if (systemError == NotRegularFile)
        return inLanguage(NotRegularFileText, language);
    return QString::fromLocal8Bit(systemErrorText(systemError));
}
