/*
 * Looks texts up by WindowText value, used as an index into Texts, so the table must follow the
 * enum's order.
 */
#include "texts/WindowTexts.h"

#include "texts/TextPair.h"

namespace {

constexpr TextPair Texts[] = {
    {u"Ein Vorgang läuft. Ihn abbrechen und schließen?", u"An operation is running. Stop it and close?"},
};

} // namespace

QString WindowTextById(WindowText text, Language language) {
    return inLanguage(Texts[static_cast<int>(text)], language);
}
