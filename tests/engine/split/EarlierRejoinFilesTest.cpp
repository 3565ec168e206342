/*
 * Checks that the candidate lists from possibleRejoinScripts and possibleRejoinBatchFiles contain,
 * byte for byte, every script or batch text a split could write for the same parts and name. Each
 * variant is built with the real writer and then looked up in the list.
 */
#include "engine/split/EarlierRejoinFiles.h"
#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinScriptTexts.h"
#include "engine/rejoin/RejoinShellScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A later split proves an earlier set's script by its bytes: whichever options it was written
// with, it must be among the candidates.
TEST(EarlierRejoinFiles, EveryScriptASplitMayHaveWrittenIsACandidate) {
    const std::vector<std::string> parts = {"name.001", "name.002"};
    // The list depends only on parts and name, so one list serves every language and option tried
    // below.
    const std::vector<std::string> candidates = possibleRejoinScripts(parts, "name");
    for (const Language language : {Language::English, Language::German}) {
        for (const bool recoveryFiles : {false, true}) {
            for (const bool deleteBoth : {false, true}) {
                // The first two option fields take deleteBoth and its negation, so each pass tries
                // one of the two settings where exactly one of them is on.
                const std::string script = rejoinShellScript(
                    {deleteBoth, !deleteBoth, defaultRejoinScriptTexts(language), recoveryFiles}, parts, "name");
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), script), candidates.end())
                    << static_cast<int>(language) << recoveryFiles << deleteBoth;
            }
        }
    }
}

// The same for batch files, also those written before the batch checked what it rebuilt.
TEST(EarlierRejoinFiles, EveryBatchFileASplitMayHaveWrittenIsACandidate) {
    const std::vector<std::string> parts = {"name.001", "name.002"};
    const std::vector<RejoinBatchTexts> textSets = {defaultRejoinBatchTexts(Language::German, "w", "m"),
                                                    defaultRejoinBatchTexts(Language::English, "w", "m")};
    // The same text sets feed both the candidate list and the loop, so each batch built below is
    // one the list was made from.
    const std::vector<std::string> candidates = possibleRejoinBatchFiles(parts, "name", textSets);
    for (const RejoinBatchTexts& texts : textSets) {
        for (const bool checkRebuilt : {false, true}) {
            for (const bool deleteBoth : {false, true}) {
                const std::string batch =
                    rejoinBatchText({deleteBoth, !deleteBoth, texts, checkRebuilt}, parts, "name").bytes;
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), batch), candidates.end())
                    << texts.missingPart << checkRebuilt << deleteBoth;
            }
        }
    }
}

} // namespace
