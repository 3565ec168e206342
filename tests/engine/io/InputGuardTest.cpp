/*
 * Checks InputGuard's two lookups by recorded stat status. inputSameAs finds a recorded path by
 * its status alone. inputStillSameAs also needs that path to still lead to the same file. The
 * second test shows splitFile using this guard. When a later part's name is a hard link to an
 * earlier part, the split is refused before writing into it.
 */
#include "engine/EngineTestSupport.h"

#include "engine/io/InputGuard.h"
#include "engine/naming/PartNaming.h"
#include "engine/split/SplitFile.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed stat is reported through EXPECT, but the zeroed status is still returned.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Another program may delete a part this split wrote and create a file that gets its inode: a
// match counts only while the part's own name still leads to that file.
TEST(InputGuard, AnEarlierFileMatchesOnlyWhileItsNameStillLeadsToIt) {
    // Each case changes the folder after the recording; stillSame says whether the name should
    // still count.
    const struct {
        const char* name;
        std::function<void(const TempDir&)> afterRecording;
        bool stillSame;
    } cases[] = {
        {"unchanged", [](const TempDir&) {}, true},
        {"its name removed", [](const TempDir& dir) { ASSERT_EQ(std::remove((dir / "part").c_str()), 0); }, false},
        {"its name now another file",
         [](const TempDir& dir) { ASSERT_EQ(std::rename((dir / "other").c_str(), (dir / "part").c_str()), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / "part", "written by the split");
        writeFile(dir / "other", "someone else's");
        const struct stat recorded = statusOf(dir / "part");
        InputGuard written;
        written.addInput(dir / "part", recorded);
        // Renaming "other" onto "part" leaves the name in place but points it at another inode.
        c.afterRecording(dir);

        // The status-only lookup finds the entry in every case, even after the name is removed.
        ASSERT_NE(written.inputSameAs(recorded), nullptr);
        const std::string* still = written.inputStillSameAs(recorded);
        EXPECT_EQ(still != nullptr, c.stillSame);
        if (still) {
            EXPECT_EQ(*still, dir / "part");
        }
    }
}

// Every part is checked against every one before it, at a cost that does not grow with their number.
TEST(InputGuard, PartBecomingEarlierPartRefused) {
    constexpr std::int64_t count = 5000;
    constexpr std::int64_t linked = 4000;
    TempDir dir;
    // The parts below are sampled at 1, 999, 1000 and the last; part number n holds byte n of the
    // source.
    const std::string source = writeScrambledFile(dir / "name", count - 1);
    ScriptedHost host;

    const SplitResult whole = splitFile(splitRequest(dir / "name", dir.path().string(), 1, std::nullopt), host);
    ASSERT_EQ(whole.outcome, OperationOutcome::Completed);
    ASSERT_EQ(whole.partNames.size(), static_cast<std::size_t>(count));
    for (const std::int64_t number : {std::int64_t{1}, std::int64_t{999}, std::int64_t{1000}, count - 1})
        EXPECT_EQ(readFile(dir / ("name" + PartExtension(number))), source.substr(number - 1, 1)) << number;

    const std::string linkedPart = dir / ("name" + PartExtension(linked));
    ASSERT_EQ(std::remove(linkedPart.c_str()), 0);
    // Part 4000's name now shares part 2's inode, so writing it would overwrite part 2.
    ASSERT_EQ(::link((dir / "name.002").c_str(), linkedPart.c_str()), 0);
    const SplitResult refused = splitFile(splitRequest(dir / "name", dir.path().string(), 1, std::nullopt), host);
    EXPECT_EQ(refused.outcome, OperationOutcome::Refused);
    EXPECT_EQ(refused.error.kind, OperationError::Kind::SameOutputTwice);
    EXPECT_EQ(refused.error.path, linkedPart);
    EXPECT_EQ(refused.error.inputPath, dir / "name.002");
    // Only the parts before the linked one were written; part 2 keeping its byte shows nothing
    // went through the link.
    EXPECT_EQ(refused.partNames.size(), static_cast<std::size_t>(linked - 1));
    EXPECT_EQ(readFile(dir / "name.002"), source.substr(1, 1));
}

} // namespace
