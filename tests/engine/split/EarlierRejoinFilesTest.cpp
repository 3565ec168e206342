#include "engine/split/EarlierRejoinFiles.h"
#include "engine/rejoin/RejoinScriptTexts.h"
#include "engine/rejoin/RejoinShellScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A later split proves an earlier set's script by its bytes: whichever options it was written
// with, it must be among the candidates.
TEST(EarlierRejoinFiles, EveryScriptASplitMayHaveWrittenIsACandidate) {
    const std::vector<std::string> parts = {"name.001", "name.002"};
    const std::vector<std::string> candidates = possibleRejoinScripts(parts, "name");
    for (const Language language : {Language::English, Language::German}) {
        for (const bool recoveryFiles : {false, true}) {
            for (const bool deleteBoth : {false, true}) {
                const std::string script = rejoinShellScript(
                    {deleteBoth, !deleteBoth, defaultRejoinScriptTexts(language), recoveryFiles}, parts, "name");
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), script), candidates.end())
                    << static_cast<int>(language) << recoveryFiles << deleteBoth;
            }
        }
    }
}

} // namespace
