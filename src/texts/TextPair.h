#pragma once

#include "engine/operation/Language.h"
#include "texts/MainTexts.h"

#include <QString>

// A text in both of the program's languages, for the tables of texts.
struct TextPair {
    const char16_t* german;
    const char16_t* english;
};

// The text in `language`.
inline QString inLanguage(const TextPair& pair, Language language) {
    return QString::fromUtf16(language == Language::German ? pair.german : pair.english);
}
