/*
 * Maps each DesktopNoticeText to its German and English text. The enum's value indexes the table
 * directly, so the table's order must follow the enum's order.
 */
#include "texts/DesktopNoticeTexts.h"

#include "texts/TextPair.h"

namespace {

constexpr TextPair Texts[] = {
    {u"Trennen abgeschlossen: %1, %2 Teile", u"Split complete: %1, %2 parts"},
    {u"Spezialtrennung abgeschlossen: %1 Teile", u"Special split complete: %1 parts"},
    {u"Verbinden abgeschlossen: %1", u"Join complete: %1"},
    {u"Verbunden und geprüft: %1", u"Join verified: %1"},
    {u"Trennen fehlgeschlagen: %1", u"Split failed: %1"},
    {u"Spezialtrennung fehlgeschlagen", u"Special split failed"},
    {u"Verbinden fehlgeschlagen: %1", u"Join failed: %1"},
    {u"Näheres im Programmfenster.", u"The program window tells more."},
    {u"Verbunden, %2: %1", u"Joined, %2: %1"},
    {u"Verbunden und geprüft, %2: %1", u"Joined and verified, %2: %1"},
    {u"1 Teil wiederhergestellt", u"1 part rebuilt"},
    {u"%1 Teile wiederhergestellt", u"%1 parts rebuilt"},
};

} // namespace

// inLanguage picks the German or English side of the pair for the given language.
QString DesktopNoticeTextById(DesktopNoticeText text, Language language) {
    return inLanguage(Texts[static_cast<int>(text)], language);
}
