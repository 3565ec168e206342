/*
 * Reads and writes the language as the two-flag group under the Language value; any position other
 * than the German one, 2, reads as English.
 */
#include "texts/StoredLanguage.h"

namespace {
const QString LanguageValue = QStringLiteral("Language");
constexpr int EnglishPosition = 1;
constexpr int GermanPosition = 2;
} // namespace

Language ReadStoredLanguage(const TBReg& store) {
    const int position = store.PopGroupPosition(LanguageValue, 2, EnglishPosition);
    return position == GermanPosition ? Language::German : Language::English;
}

void StoreLanguage(const TBReg& store, Language language) {
    store.PushBool(LanguageValue, {language == Language::English, language == Language::German});
}
