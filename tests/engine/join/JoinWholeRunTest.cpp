#include "engine/EngineTestSupport.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/integrity/Sha256.h"
#include "engine/io/FileHandle.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string digestOf(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// "m" in three parts of 1,000 bytes (the last 500), with recovery files when asked for.
struct ThreeParts {
    TempDir source;
    TempDir dir;
    std::string original = writeScrambledFile(source / "m", 2500);

    explicit ThreeParts(std::int64_t recoveryParts = 0) {
        SplitRequest request = splitRequest(source / "m", dir.path().string(), 1000, std::nullopt);
        request.recoveryParts = recoveryParts;
        ScriptedHost host;
        EXPECT_EQ(splitFile(request, host).outcome, OperationOutcome::Completed);
    }
    std::string part(int number) const { return dir / ("m" + PartExtension(number)); }
    std::vector<std::string> parts(const std::vector<int>& numbers) const {
        std::vector<std::string> paths;
        for (const int number : numbers)
            paths.push_back(part(number));
        return paths;
    }
    // A checksum file in sha256sum's format naming these parts, and the original when asked.
    std::string checksumFile(const std::vector<int>& numbers, bool withOriginal = true) const {
        std::vector<ChecksumEntry> entries;
        for (const int number : numbers)
            entries.push_back({digestOf(readFile(part(number))), "m" + PartExtension(number)});
        if (withOriginal)
            entries.push_back({digestOf(original), "m"});
        const std::string path = dir / "m.sha256";
        EXPECT_EQ(writeChecksumFile(path, entries), 0);
        return path;
    }
};

// The window lists .001 and .003 (.002 is lost) and the user joins anyway: the recovery files
// rebuild .002, and the output is the whole original with it, never the two parts given alone.
// The delete option then lets every part go, as the output is whole.
TEST(JoinWholeRun, APartRebuiltInTheGapIsJoinedAtItsNumber) {
    for (const bool deleteParts : {false, true}) {
        SCOPED_TRACE(deleteParts ? "delete option" : "keep parts");
        ThreeParts set(1);
        ASSERT_TRUE(std::filesystem::remove(set.part(2)));
        JoinRequest request{set.parts({1, 3}), set.dir / "joined", deleteParts};
        ScriptedHost host;

        const JoinResult result = joinFiles(request, host);

        ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
        ASSERT_EQ(result.recovery.rebuilt.size(), 1u);
        EXPECT_EQ(result.recovery.rebuilt.front().name, "m.002");
        EXPECT_TRUE(sameBytes(readFile(set.dir / "joined"), set.original));
        EXPECT_TRUE(result.deletion.partsLeft.empty());
        for (const int number : {1, 2, 3})
            EXPECT_EQ(exists(set.part(number)), !deleteParts) << number;
    }
}

// A gap nothing can fill, accepted by the user (or the files given exactly): the output is what
// the parts hold, and the delete option deletes nothing, as that output is not the whole original.
TEST(JoinWholeRun, AnAcceptedGapKeepsEveryPart) {
    for (const bool exactList : {false, true}) {
        SCOPED_TRACE(exactList ? "files given exactly" : "parts in order");
        ThreeParts set;
        ASSERT_TRUE(std::filesystem::remove(set.part(2)));
        JoinRequest request{set.parts({1, 3}), set.dir / "joined", true};
        request.exactList = exactList;
        ScriptedHost host;

        const JoinResult result = joinFiles(request, host);

        EXPECT_EQ(result.outcome, OperationOutcome::Completed);
        EXPECT_TRUE(result.deletion.deletedParts.empty());
        ASSERT_EQ(result.deletion.partsLeft.size(), 2u);
        EXPECT_EQ(result.deletion.partsLeft[0].why, PartLeft::Why::OutputNotWhole);
        EXPECT_TRUE(exists(set.part(1)));
        EXPECT_TRUE(exists(set.part(3)));
        EXPECT_FALSE(exists(joinJournalPath(set.dir / "joined")));
    }
}

// A checksum file lists members and digests; it never drops a part the join was given nor
// excuses a gap. Each case is refused before anything is written or deleted.
TEST(JoinWholeRun, AChecksumFileThatIsNotTheSetIsRefused) {
    struct Case {
        const char* title;
        std::vector<int> named;   // the parts the checksum file names
        std::vector<int> present; // the parts there and given
        std::vector<std::string> notNamed;
        std::string gaps;
    };
    const std::vector<Case> cases = {
        {"names fewer", {1, 3}, {1, 2, 3}, {"m.002"}, ""},
        {"a higher part beside it", {1, 2}, {1, 2, 3}, {"m.003"}, ""},
        {"its own gap", {1, 3}, {1, 3}, {}, "m.002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ThreeParts set;
        for (const int number : {1, 2, 3}) {
            if (std::find(c.present.begin(), c.present.end(), number) == c.present.end()) {
                ASSERT_TRUE(std::filesystem::remove(set.part(number)));
            }
        }
        JoinRequest request{set.parts(c.present), set.dir / "joined", true};
        request.checksumPath = set.checksumFile(c.named);
        ScriptedHost host;

        const JoinResult result = joinFiles(request, host);

        EXPECT_EQ(result.outcome, OperationOutcome::Refused);
        EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumSetDisagrees);
        std::vector<std::string> notNamed;
        for (const std::string& path : result.verification.notNamed)
            notNamed.push_back(fileNameOf(path));
        EXPECT_EQ(notNamed, c.notNamed);
        EXPECT_EQ(gapListText(result.verification.gaps), c.gaps);
        EXPECT_FALSE(exists(set.dir / "joined"));
        for (const int number : c.present)
            EXPECT_TRUE(exists(set.part(number))) << number;
    }
}

// The name a .crc gives the output is taken only when it is a plain name outside the set; one
// of the set's files is told as not taken. A name with a folder makes no .crc the reader accepts.
TEST(JoinWholeRun, ACrcNamesTheOutputOnlyWithAPlainNameOutsideTheSet) {
    struct Case {
        std::string named;
        std::string taken;
        bool toldNotTaken;
    };
    const std::vector<Case> cases = {
        {"movie.avi", "movie.avi", false},
        {".bashrc", ".bashrc", false},
        {"movie", "movie", false},
        {"movie.crc", "movie", true},
        {"movie.sha256", "movie", true},
        {"movie.sh", "movie", true},
        {"movie.002", "movie", true},
        {"movie.vol0+1.par2", "movie", true},
        {"../movie.avi", "movie", false},
        {"sub/movie.avi", "movie", false},
        {"..", "movie", false},
    };
    TempDir dir;
    writeFile(dir / "movie.001", "a");
    for (const Case& c : cases) {
        writeFile(dir / "movie.crc", "filename=" + c.named + "\nsize=1\ncrc32=e8b7be43\n");
        const JoinOutputName choice = joinOutputNameChoice(dir / "movie.001", dir / "movie.crc");
        EXPECT_EQ(choice.name, c.taken) << c.named;
        EXPECT_EQ(choice.fromChecksumFile, c.taken != "movie") << c.named;
        EXPECT_EQ(choice.nameNotTaken, c.toldNotTaken ? c.named : "") << c.named;
    }
}

} // namespace
