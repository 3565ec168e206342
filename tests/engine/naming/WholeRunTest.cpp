/*
 * Tests standsForItsRun, which decides whether one picked name stands for its whole run, and
 * runStandingFor, which lists that run or reports why its folder could not be listed.
 */
#include "engine/naming/WholeRun.h"
#include "engine/EngineTestSupport.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

std::vector<std::string> pathsOf(const std::vector<JoinCandidate>& candidates) {
    std::vector<std::string> paths;
    for (const JoinCandidate& candidate : candidates)
        paths.push_back(candidate.path);
    return paths;
}

// Only part 1 by name, with part 2 beside it as something other than a folder, stands for a run.
TEST(WholeRun, OnlyPartOneWithPartTwoBesideStandsForItsRun) {
    // run.bin.001 has a .002 file beside it. alone and gap lack a .002, and folder's .002 is a
    // folder. short.bin.01 has no part extension. run.bin.002 and run.bin are not part 1, and
    // missing.bin.001 does not exist.
    TempDir dir;
    writeFile(dir / "run.bin.001", "1");
    writeFile(dir / "run.bin.002", "2");
    writeFile(dir / "run.bin.003", "3");
    writeFile(dir / "alone.bin.001", "1");
    writeFile(dir / "gap.bin.001", "1");
    writeFile(dir / "gap.bin.003", "3");
    writeFile(dir / "folder.bin.001", "1");
    ASSERT_EQ(::mkdir((dir / "folder.bin.002").c_str(), 0700), 0);
    writeFile(dir / "short.bin.01", "1");
    writeFile(dir / "short.bin.02", "2");
    // The relative target resolves inside the folder to run.bin.002, which is a file, so
    // link.bin.001 stands for its run through the link.
    ASSERT_EQ(::symlink("run.bin.002", (dir / "link.bin.002").c_str()), 0);
    writeFile(dir / "link.bin.001", "1");

    const struct {
        std::string name;
        bool standsForRun;
    } cases[] = {
        {"run.bin.001", true},  {"run.bin.002", false},    {"alone.bin.001", false},
        {"gap.bin.001", false}, {"folder.bin.001", false}, {"short.bin.01", false},
        {"link.bin.001", true}, {"run.bin", false},        {"missing.bin.001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(standsForItsRun(dir / c.name), c.standsForRun) << c.name;
}

TEST(WholeRun, PartOneGivesRunOrError) {
    TempDir dir;
    writeFile(dir / "m.bin.1000", "thousand");
    writeFile(dir / "m.bin.002", "22");
    writeFile(dir / "m.bin.001", "1");
    writeFile(dir / "m.bin.sha256", "not a part");
    writeFile(dir / "m.bin.sh", "not a part");
    writeFile(dir / "other.bin.003", "not of this run");

    // The run holds the original's parts in numeric order, .002 before .1000, and leaves out
    // companions and other originals; sizes are the files' sizes.
    const RunCandidates run = runStandingFor(dir / "m.bin.001");
    ASSERT_EQ(run.systemError, 0);
    EXPECT_EQ(pathsOf(run.parts), (std::vector<std::string>{dir / "m.bin.001", dir / "m.bin.002", dir / "m.bin.1000"}));
    EXPECT_EQ(run.parts[1].size, 2);
    EXPECT_EQ(run.parts[2].size, 8);

    // Gone from its folder, part 1 is still what the join is asked to read.
    const RunCandidates gone = runStandingFor(dir / "gone.bin.001");
    ASSERT_EQ(gone.systemError, 0);
    EXPECT_EQ(pathsOf(gone.parts), std::vector<std::string>{dir / "gone.bin.001"});

    writeFile(dir / "file", "a file where a folder is expected");
    // Listing through a regular file fails with ENOTDIR, naming the folder with its trailing slash
    // and returning no parts.
    const RunCandidates unlisted = runStandingFor(dir / "file/m.bin.001");
    EXPECT_EQ(unlisted.systemError, ENOTDIR);
    EXPECT_EQ(unlisted.failedPath, dir / "file/");
    EXPECT_TRUE(unlisted.parts.empty());
}

} // namespace
