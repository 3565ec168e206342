#include "engine/rejoin/RejoinShellScript.h"
#include "settings/RejoinBatchSettings.h"
#include "settings/RejoinScriptSettings.h"
#include "settings/SplitSettings.h"
#include "texts/MainTexts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Stored sets keep their batch file and script, and a later split proves an earlier set by
// comparing them byte for byte: what the program writes for the same parts must never change.
// The files under rejoin-files/ were written by an earlier build of the program. Since the batch
// file checks the rebuilt file against the checksum file before it takes the original's name, a
// split writes NAME.checked.bat's bytes; the batch files of earlier sets (NAME.bat) must still come
// out the same, so that a later split proves them.
struct RejoinFileCase {
    const char* fixture;
    const char* sourceName;
    int partCount;
    Language language;
    bool deleteParts;
    bool deleteItself;
};

const std::vector<RejoinFileCase>& cases() {
    static const std::string oddName = "Grüße & 100% $HOME 'it's' ~x.bin";
    static const std::vector<RejoinFileCase> table = {
        {"odd-de-delete-both", oddName.c_str(), 3, Language::German, true, true},
        {"odd-de-delete-parts", oddName.c_str(), 3, Language::German, true, false},
        {"odd-de-delete-itself", oddName.c_str(), 3, Language::German, false, true},
        {"odd-de-keep-both", oddName.c_str(), 3, Language::German, false, false},
        {"odd-en-delete-both", oddName.c_str(), 3, Language::English, true, true},
        {"odd-en-delete-parts", oddName.c_str(), 3, Language::English, true, false},
        {"odd-en-delete-itself", oddName.c_str(), 3, Language::English, false, true},
        {"odd-en-keep-both", oddName.c_str(), 3, Language::English, false, false},
        // Groups of ten in the batch file, a hundred names a call in the script.
        {"many-de-delete-both", "movie.avi", 101, Language::German, true, true},
        {"many-en-keep-both", "movie.avi", 101, Language::English, false, false},
    };
    return table;
}

std::vector<std::string> partNames(const RejoinFileCase& c) {
    std::vector<std::string> names;
    for (int number = 1; number <= c.partCount; ++number) {
        char extension[16];
        std::snprintf(extension, sizeof extension, ".%03d", number);
        names.push_back(c.sourceName + std::string(extension));
    }
    return names;
}

SplitSettings settingsOf(const RejoinFileCase& c) {
    SplitSettings settings;
    settings.batchDeleteParts = c.deleteParts;
    settings.batchDeleteItself = c.deleteItself;
    return settings;
}

std::filesystem::path fixturePath(const RejoinFileCase& c, const char* extension) {
    return std::filesystem::path(PARCELON_SOURCE_DIR) / "tests/settings/rejoin-files" /
           (std::string(c.fixture) + extension);
}

std::string fixture(const RejoinFileCase& c, const char* extension) {
    std::ifstream in(fixturePath(c, extension), std::ios::binary);
    EXPECT_TRUE(in) << fixturePath(c, extension);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RejoinFileBytes, BatchFileAndScriptMatchWhatEarlierSplitsWrote) {
    for (const RejoinFileCase& c : cases()) {
        SCOPED_TRACE(c.fixture);
        const SplitSettings settings = settingsOf(c);
        RejoinBatchOptions options = RejoinBatchOptionsFor(settings, c.language);
        const RejoinBatchText batch = rejoinBatchText(options, partNames(c), c.sourceName);
        ASSERT_TRUE(batch.unsafeName.empty());
        EXPECT_EQ(batch.bytes, fixture(c, ".checked.bat"));
        options.checkRebuilt = false;
        EXPECT_EQ(rejoinBatchText(options, partNames(c), c.sourceName).bytes, fixture(c, ".bat"));
        EXPECT_EQ(rejoinShellScript(RejoinScriptOptionsFor(settings, c.language), partNames(c), c.sourceName),
                  fixture(c, ".sh"));
    }
}

} // namespace
