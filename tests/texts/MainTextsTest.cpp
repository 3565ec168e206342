#include "texts/MainTexts.h"
#include "support/LanguagePrinter.h"
#include "texts/ProgramIdentity.h"

#include <gtest/gtest.h>

TEST(MainTexts, IdsOutsideTheTableGiveEmptyText) {
    for (int id : {-1, 0, 33, 1000}) {
        EXPECT_TRUE(TextById(id, Language::German).isEmpty()) << id;
        EXPECT_TRUE(TextById(id, Language::English).isEmpty()) << id;
    }
    for (int id = 1; id <= 32; ++id) {
        EXPECT_FALSE(TextById(id, Language::German).isEmpty()) << id;
        EXPECT_FALSE(TextById(id, Language::English).isEmpty()) << id;
    }
}

TEST(MainTexts, TextsKeepTheirExactWording) {
    struct Case {
        int id;
        Language language;
        QString text;
    };
    const Case cases[] = {
        {1, Language::German, "dd.mm.yy hh:nn"},
        {1, Language::English, "mm.dd.yy hh:nn"},
        {13, Language::English, "  file from list?"},
        {17, Language::German, " 1.4"},
        {19, Language::German, QString::fromUtf8(" Datei(en) gewählt")},
        {20, Language::English, " File(s) in list"},
        {27, Language::English,
         "Process was canceled by user.\nThe files cannot be created corretly.\n\nPlease repeat the process"},
        // The refusal speaks the language the user asked for, so each column holds the other one.
        {30, Language::German, "You cannot change the language while there are files in the list!"},
        {30, Language::English,
         QString::fromUtf8("Sie können die Sprache nicht ändern, solange Dateien in der Liste sind!")},
        {7, Language::German, "echo WEB    : " + ProgramIdentity::WebAddressGerman},
        {8, Language::German, QString::fromUtf8("echo    Drücken Sie eine Taste, um")},
        {7, Language::English, "echo WEB   : " + ProgramIdentity::WebAddressEnglish},
        {2, Language::English, ProgramIdentity::WebAddressEnglish},
        {29, Language::German, ProgramIdentity::FeedbackMailGerman},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextById(c.id, c.language), c.text) << c.id << " in language " << c.language;
}

TEST(MainTexts, EachLanguageHasItsWordsAndNoTextHoldsACarriageReturn) {
    EXPECT_EQ(TextById(26, Language::English), "Error");
    EXPECT_EQ(TextById(26, Language::German), "Fehler");
    for (int id = 1; id <= 32; ++id) {
        EXPECT_FALSE(TextById(id, Language::German).contains('\r')) << id;
        EXPECT_FALSE(TextById(id, Language::English).contains('\r')) << id;
    }
    EXPECT_TRUE(TextById(29, Language::English).startsWith("mailto:"));
}
