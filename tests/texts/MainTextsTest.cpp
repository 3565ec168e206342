/*
 * Checks the text table behind TextById: ids 1 to 32 give text in both languages and any other id
 * gives empty text. Chosen entries are compared word for word, and no entry may hold a carriage
 * return. The same loops run once per language, and failures print the id and the language through
 * the stream printer.
 */
#include "texts/MainTexts.h"
#include "support/LanguagePrinter.h"
#include "texts/ProgramIdentity.h"

#include <gtest/gtest.h>

TEST(MainTexts, IdsOutsideTheTableGiveEmptyText) {
    // -1 and 0 lie below the table, 33 is one past its last id and 1000 is far outside it.
    for (int id : {-1, 0, 33, 1000}) {
        EXPECT_TRUE(TextById(id, Language::German).isEmpty()) << id;
        EXPECT_TRUE(TextById(id, Language::English).isEmpty()) << id;
    }
    // Every id in 1..32 must be filled in both languages, so the table has no gaps.
    for (int id = 1; id <= 32; ++id) {
        EXPECT_FALSE(TextById(id, Language::German).isEmpty()) << id;
        EXPECT_FALSE(TextById(id, Language::English).isEmpty()) << id;
    }
}

TEST(MainTexts, TextsKeepTheirExactWording) {
    struct Case {
        MainText id;
        Language language;
        QString text;
    };
    // Entries with non-ASCII letters go through fromUtf8 so they compare as decoded characters.
    // The two BatchWebLine entries differ in padding: four spaces before the colon in German,
    // three in English.
    const Case cases[] = {
        {MainText::DateFormat, Language::German, "dd.mm.yy hh:nn"},
        {MainText::DateFormat, Language::English, "mm.dd.yy hh:nn"},
        {MainText::DeleteOneQuestionEnd, Language::English, "  file from list?"},
        {MainText::ProgramVersion, Language::German, " 1.4"},
        {MainText::FilesSelected, Language::German, QString::fromUtf8(" Datei(en) gewählt")},
        {MainText::FilesInList, Language::English, " File(s) in list"},
        {MainText::Cancelled, Language::English,
         "Process was canceled by user.\nThe files cannot be created corretly.\n\nPlease repeat the process"},
        // The refusal speaks the language the user asked for, so each column holds the other one.
        {MainText::LanguageLocked, Language::German,
         "You cannot change the language while there are files in the list!"},
        {MainText::LanguageLocked, Language::English,
         QString::fromUtf8("Sie können die Sprache nicht ändern, solange Dateien in der Liste sind!")},
        {MainText::BatchWebLine, Language::German, "echo WEB    : " + ProgramIdentity::WebAddressGerman},
        {MainText::BatchKeyLine1, Language::German, QString::fromUtf8("echo    Drücken Sie eine Taste, um")},
        {MainText::BatchWebLine, Language::English, "echo WEB   : " + ProgramIdentity::WebAddressEnglish},
        {MainText::WebAddress, Language::English, ProgramIdentity::WebAddressEnglish},
        {MainText::FeedbackAddress, Language::German, ProgramIdentity::FeedbackMailGerman},
    };
    // The id is cast to int so the failure message shows its number.
    for (const Case& c : cases)
        EXPECT_EQ(TextById(c.id, c.language), c.text) << static_cast<int>(c.id) << " in language " << c.language;
}

TEST(MainTexts, EachLanguageHasItsWordsAndNoTextHoldsACarriageReturn) {
    EXPECT_EQ(TextById(MainText::Error, Language::English), "Error");
    EXPECT_EQ(TextById(MainText::Error, Language::German), "Fehler");
    // Line breaks, such as those in Cancelled, must be a bare '\n'.
    for (int id = 1; id <= 32; ++id) {
        EXPECT_FALSE(TextById(id, Language::German).contains('\r')) << id;
        EXPECT_FALSE(TextById(id, Language::English).contains('\r')) << id;
    }
    // Only the English feedback text is checked for the mailto: prefix.
    EXPECT_TRUE(TextById(MainText::FeedbackAddress, Language::English).startsWith("mailto:"));
}
