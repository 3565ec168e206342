/*
 * Checks that the rejoin batch and shell script options built from split settings carry the two
 * delete check boxes as they stand. They must also take the banner, web, key-prompt and message
 * texts of the requested language. Separately, a rejoin script must be written only while both the
 * batch file box and the shell script box are on. The expected strings are whole echo lines of the
 * batch file, so their spacing is part of what is checked.
 */
#include "settings/RejoinBatchSettings.h"
#include "settings/RejoinScriptSettings.h"
#include "settings/SplitSettings.h"

#include <gtest/gtest.h>

namespace {

// The same settings object is changed between the two calls, so each options value must reflect
// the flags at the moment of its own call.
TEST(RejoinBatchSettings, TakesDeleteOptionsAndLanguageTexts) {
    SplitSettings settings;
    settings.batchDeleteParts = false;
    settings.batchDeleteItself = true;

    const RejoinBatchOptions german = RejoinBatchOptionsFor(settings, Language::German);
    EXPECT_FALSE(german.deleteParts);
    EXPECT_TRUE(german.deleteItself);
    EXPECT_EQ(german.texts.bannerLine, "echo --  Brimvale Parcelon 1.4 --");
    EXPECT_EQ(german.texts.webLine, "echo WEB    : https://www.brimvale.example/de/");
    EXPECT_EQ(german.texts.mailAddress, "feedback@brimvale.example");
    EXPECT_EQ(german.texts.keyLine1, "echo    Drücken Sie eine Taste, um");
    EXPECT_EQ(german.texts.keyLine3, "echo            zusetzen.");
    EXPECT_FALSE(german.texts.missingPart.empty());

    settings.batchDeleteParts = true;
    settings.batchDeleteItself = false;
    const RejoinBatchOptions english = RejoinBatchOptionsFor(settings, Language::English);
    EXPECT_TRUE(english.deleteParts);
    EXPECT_FALSE(english.deleteItself);
    EXPECT_EQ(english.texts.webLine, "echo WEB   : https://www.brimvale.example/en/");
    EXPECT_EQ(english.texts.keyLine2, "echo            the files");
    EXPECT_EQ(english.texts.keyLine3, "echo");
    EXPECT_NE(english.texts.nothingDone, german.texts.nothingDone);
}

// A default SplitSettings has both boxes on, and turning either one off stops the script.
TEST(RejoinScriptSettings, FollowsBatchFileAndItsDeleteOptions) {
    SplitSettings settings;
    EXPECT_TRUE(WritesRejoinScript(settings));
    settings.batchFile = false;
    EXPECT_FALSE(WritesRejoinScript(settings));
    settings.batchFile = true;
    settings.shellScript = false;
    EXPECT_FALSE(WritesRejoinScript(settings));

    // Only the parts flag is cleared here. deleteItself keeps its default of true, which the next
    // check relies on.
    settings.batchDeleteParts = false;
    const RejoinScriptOptions german = RejoinScriptOptionsFor(settings, Language::German);
    EXPECT_FALSE(german.deleteParts);
    EXPECT_TRUE(german.deleteItself);
    EXPECT_EQ(german.texts.missingPart, "Teildatei nicht gefunden:");
    EXPECT_EQ(RejoinScriptOptionsFor(settings, Language::English).texts.missingPart, "Part file not found:");
}

} // namespace
