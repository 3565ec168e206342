/*
 * Picks the German or the English help screen and the usage hint by language.
 */
#include "cli/help/HelpText.h"

#include "texts/MainTexts.h"

// Only Language::German gets German text; any other value falls back to English.
std::string HelpText(Language language) {
    return language == Language::German ? GermanHelpText() : EnglishHelpText();
}

std::string UsageHint(Language language) {
    return language == Language::German ? "Mehr dazu zeigt 'parcelon --help'.\n"
                                        : "Try 'parcelon --help' for more information.\n";
}
