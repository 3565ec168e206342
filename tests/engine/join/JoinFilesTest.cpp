/*
 * Tests joinFiles and chooseJoinOutputPath against files in a temporary folder, with a
 * ScriptedHost that records progress, missing-part notices and current file names, can stop the
 * join on a chosen call, and answers output-name questions from preset lists. Each test builds
 * parts, calls joinFiles with the part list, the output path and the delete option, then checks
 * the outcome, the output's bytes and which parts are still there. The cases cover missing and
 * unreadable parts, stops and write failures, an output that is also a part, a split-then-join
 * round trip, and the questions asked when the output name is taken.
 */
#include "engine/EngineTestSupport.h"

#include "engine/join/JoinFiles.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/split/SplitFile.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

// Three parts a.001 .. a.003 holding "first", "second", "third".
struct ThreeParts {
    // dir is declared before paths, so it is built first; paths is made from it in its member
    // initializer.
    TempDir dir;
    std::vector<std::string> paths = {dir / "a.001", dir / "a.002", dir / "a.003"};
    ThreeParts() {
        writeFile(paths[0], "first");
        writeFile(paths[1], "second");
        writeFile(paths[2], "third");
    }
};

// The counter rises by every byte copied plus one per part copied.
TEST(JoinFiles, ConcatenatesInListOrderAndCountsOneMorePerPart) {
    ThreeParts parts;
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", false}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(parts.dir / "a"), "firstsecondthird");
    // 5 + 6 + 5 = 16 bytes copied, plus one for each of the three parts.
    EXPECT_EQ(host.counter, 16 + 3);
    EXPECT_TRUE(result.missingParts.empty());
    EXPECT_TRUE(host.currentFiles.empty());
}

// Without the delete option, a missing part is noted to the host and in the result, and the join
// goes on with the rest.
TEST(JoinFiles, MissingPartIsReportedAndSkipped) {
    ThreeParts parts;
    ASSERT_EQ(::unlink(parts.paths[1].c_str()), 0);
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", false}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(parts.dir / "a"), "firstthird");
    EXPECT_EQ(result.missingParts, std::vector<std::string>{parts.paths[1]});
    EXPECT_EQ(host.missingNotices, std::vector<std::string>{parts.paths[1]});
    // After a join with no missing part this list is empty; here it still holds the missing part's
    // base name.
    EXPECT_EQ(host.currentFiles, std::vector<std::string>{"a.002"});
    // Only "first" and "third" are copied: 10 bytes plus one for each of those two parts.
    EXPECT_EQ(host.counter, 10 + 2);
}

// With the delete option, a missing part ends the join before the output is opened: the earlier
// file keeps its bytes and no part is deleted.
TEST(JoinFiles, MissingPartWithDeleteFailsFirst) {
    ThreeParts parts;
    ASSERT_EQ(::unlink(parts.paths[1].c_str()), 0);
    writeFile(parts.dir / "a", "earlier output");
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.error.kind, OperationError::Kind::ReadFailed);
    EXPECT_EQ(result.error.path, parts.paths[1]);
    EXPECT_EQ(result.error.systemError, ENOENT);
    EXPECT_EQ(readFile(parts.dir / "a"), "earlier output");
    EXPECT_TRUE(result.deletion.deletedParts.empty());
    EXPECT_EQ(namesIn(parts.dir.path()), (std::vector<std::string>{"a", "a.001", "a.003"}));
}

TEST(JoinFiles, NoListedPartThereFailsAndLeavesAnEarlierOutput) {
    // Both settings of the delete option must fail on the first listed part and leave the earlier
    // file alone.
    for (const bool deleteParts : {false, true}) {
        ThreeParts parts;
        for (const std::string& path : parts.paths)
            ASSERT_EQ(::unlink(path.c_str()), 0);
        writeFile(parts.dir / "a", "earlier output");
        ScriptedHost host;

        const JoinResult result = joinFiles({parts.paths, parts.dir / "a", deleteParts}, host);

        EXPECT_EQ(result.outcome, OperationOutcome::Failed) << deleteParts;
        EXPECT_EQ(result.error.path, parts.paths[0]);
        EXPECT_EQ(result.error.systemError, ENOENT);
        EXPECT_EQ(readFile(parts.dir / "a"), "earlier output");
    }
}

// Parts are deleted only once the whole output is written; afterwards the folder holds the output
// alone.
TEST(JoinFiles, DeleteWaitsForBytesInOutput) {
    ThreeParts parts;
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(parts.dir / "a"), "firstsecondthird");
    EXPECT_EQ(result.deletion.deletedParts, parts.paths);
    EXPECT_EQ(namesIn(parts.dir.path()), std::vector<std::string>{"a"});
}

TEST(JoinFiles, DeleteOptionWithStopInTheSecondPartKeepsEveryByte) {
    ThreeParts parts;
    ScriptedHost host;
    host.stopOnCall = 3; // before part 1, after its chunk, before part 2: stop

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Stopped);
    EXPECT_EQ(readFile(parts.dir / "a"), "first");
    // Part 1 is deleted because its bytes are already in the output; parts 2 and 3 stay, since the
    // stop came before part 2.
    EXPECT_EQ(result.deletion.deletedParts, std::vector<std::string>{parts.paths[0]});
    EXPECT_EQ(readFile(parts.paths[1]), "second");
    EXPECT_EQ(readFile(parts.paths[2]), "third");
    // The five bytes are "first", the only part written before the stop.
    EXPECT_EQ(result.incompleteOutputBytes, std::optional<std::int64_t>(5));
}

// What a join that ended early wrote stays under the output's name; the result says how little it
// holds, so that it is never taken for the original. A join into standard output or one that was
// refused before writing leaves nothing to tell.
TEST(JoinFiles, AJoinEndedEarlyTellsHowMuchItsOutputHolds) {
    // A stopOnCall of 0 never stops; partTwoAFolder turns part 2 into a folder so reading it fails
    // after "first" is written; overwrite leaves a longer file under the output's name beforehand.
    const struct Case {
        const char* label;
        int stopOnCall;
        bool partTwoAFolder;
        bool overwrite;
        OperationOutcome outcome;
        std::optional<std::int64_t> incomplete;
    } cases[] = {
        {"completed", 0, false, false, OperationOutcome::Completed, std::nullopt},
        {"stopped before the first part", 1, false, false, OperationOutcome::Stopped, 0},
        {"stopped in the second part", 3, false, false, OperationOutcome::Stopped, 5},
        {"stopped over an earlier file", 3, false, true, OperationOutcome::Stopped, 5},
        {"a part that cannot be read", 0, true, false, OperationOutcome::Failed, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ThreeParts parts;
        if (c.partTwoAFolder) {
            ASSERT_EQ(::unlink(parts.paths[1].c_str()), 0);
            ASSERT_EQ(::mkdir(parts.paths[1].c_str(), 0700), 0);
        }
        // The expected 5 bytes show that an earlier, longer file is cut to what the join wrote,
        // not left with its old tail.
        if (c.overwrite)
            writeFile(parts.dir / "a", "an earlier file of that name, longer than the parts");
        ScriptedHost host;
        host.stopOnCall = c.stopOnCall;

        const JoinResult result = joinFiles({parts.paths, parts.dir / "a", false}, host);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.incompleteOutputBytes, c.incomplete);
        // A completed join holds all 16 bytes of the three parts.
        EXPECT_EQ(readFile(parts.dir / "a").size(), static_cast<std::size_t>(c.incomplete.value_or(16)));
        EXPECT_EQ(readFile(parts.paths[0]), "first");
    }
}

// Some kernels copy nothing from a procfs file (it reports a size of 0) instead of refusing,
// also after they have copied the parts before it.
TEST(JoinFiles, CopiesAProcfsPartAfterPartsTheKernelCopied) {
    ThreeParts parts;
    const std::string content = readFile("/proc/version");
    // The file must hold real content, so that copying nothing would show up in the comparison.
    ASSERT_GT(content.size(), 20u);
    ScriptedHost host;

    const JoinResult result =
        joinFiles({{parts.paths[0], "/proc/version", parts.paths[2]}, parts.dir / "a", false}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(parts.dir / "a"), "first" + content + "third");
    // "first" and "third" give 10 bytes, plus the procfs file's bytes, plus one for each of the
    // three parts.
    EXPECT_EQ(host.counter, static_cast<std::int64_t>(10 + content.size() + 3));
}

TEST(JoinFiles, FullOutputFailsNamingItAndDeletesNoPart) {
    ThreeParts parts;
    // Writes through this link to /dev/full fail with ENOSPC, so the error must name the path as
    // given and no part may be deleted.
    ASSERT_EQ(::symlink("/dev/full", (parts.dir / "a").c_str()), 0);
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "a", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.error.path, parts.dir / "a");
    EXPECT_EQ(result.error.systemError, ENOSPC);
    EXPECT_TRUE(result.deletion.deletedParts.empty());
    EXPECT_EQ(readFile(parts.paths[0]), "first");
}

// Part 1 is deleted only after its second use, so the order of deletion is part 2, then part 1.
TEST(JoinFiles, PartListedTwiceIsDeletedAfterItsLastTurn) {
    ThreeParts parts;
    ScriptedHost host;

    const JoinResult result =
        joinFiles({{parts.paths[0], parts.paths[1], parts.paths[0]}, parts.dir / "out", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(parts.dir / "out"), "firstsecondfirst");
    EXPECT_TRUE(result.missingParts.empty());
    EXPECT_EQ(result.deletion.deletedParts, (std::vector<std::string>{parts.paths[1], parts.paths[0]}));
}

TEST(JoinFiles, RefusesAnOutputThatIsAPart) {
    // Way 0 makes the output the part's own path; 1 and 2 reach part 3 through a new symlink or
    // hard link.
    const std::vector<std::pair<const char*, int>> ways = {{"same path", 0}, {"symlink", 1}, {"hard link", 2}};
    for (const auto& [title, way] : ways) {
        SCOPED_TRACE(title);
        ThreeParts parts;
        const std::string link = parts.dir / "out";
        // Way 0 has nothing to create, so it counts as success.
        const int made = way == 0   ? 0
                         : way == 1 ? ::symlink(parts.paths[2].c_str(), link.c_str())
                                    : ::link(parts.paths[2].c_str(), link.c_str());
        ASSERT_EQ(made, 0);
        const std::string output = way == 0 ? parts.paths[2] : link;
        ScriptedHost host;

        const JoinResult result = joinFiles({parts.paths, output, true}, host);

        EXPECT_EQ(result.outcome, OperationOutcome::Refused);
        EXPECT_EQ(result.error.kind, OperationError::Kind::OutputIsInput);
        EXPECT_EQ(result.error.path, output);
        // error.path is the output as given, while inputPath is the listed part it turned out to
        // be.
        EXPECT_EQ(result.error.inputPath, parts.paths[2]);
        EXPECT_EQ(readFile(parts.paths[2]), "third");
        EXPECT_TRUE(result.deletion.deletedParts.empty());
    }
}

// A missing part that the output would bring into being must not be read while it is written.
TEST(JoinFiles, NeverReadsTheOutputAsOneOfItsParts) {
    {
        ThreeParts parts;
        ScriptedHost host;
        const std::string missing = parts.dir / "a.004";
        // The output is a listed part that does not exist yet; the join is refused and the file is
        // never created.
        const JoinResult result = joinFiles({{parts.paths[0], missing}, missing, false}, host);
        EXPECT_EQ(result.outcome, OperationOutcome::Refused);
        EXPECT_EQ(result.error.kind, OperationError::Kind::OutputIsInput);
        EXPECT_FALSE(exists(missing));
    }
    {
        ThreeParts parts;
        ScriptedHost host;
        const std::string link = parts.dir / "a.004"; // a dangling link to where the output goes
        ASSERT_EQ(::symlink((parts.dir / "out").c_str(), link.c_str()), 0);
        const JoinResult result = joinFiles({{parts.paths[0], link}, parts.dir / "out", false}, host);
        // A dangling link is caught only once the output exists, after part 1 was written, so this
        // ends as Failed rather than Refused.
        EXPECT_EQ(result.outcome, OperationOutcome::Failed);
        EXPECT_EQ(result.error.kind, OperationError::Kind::OutputIsInput);
        EXPECT_EQ(result.error.inputPath, link);
        EXPECT_EQ(readFile(parts.dir / "out"), "first");
    }
    {
        // Relative part names must still be matched against the absolute output path.
        ThreeParts parts; // relative part names, as on a command line
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(parts.dir.path());
        ScriptedHost host;
        const JoinResult result = joinFiles({{"a.001", "a.004"}, parts.dir / "a.004", false}, host);
        // The working folder is restored right after the call, before any check runs.
        std::filesystem::current_path(before);
        EXPECT_EQ(result.outcome, OperationOutcome::Refused);
        EXPECT_EQ(result.error.kind, OperationError::Kind::OutputIsInput);
        EXPECT_FALSE(exists(parts.dir / "a.004"));
    }
}

// A folder given as a part fails with EISDIR and stops the join; the output keeps only what came
// before it.
TEST(JoinFiles, UnreadablePartFailsNamingIt) {
    ThreeParts parts;
    ASSERT_EQ(::mkdir((parts.dir / "folder.002").c_str(), 0755), 0);
    ScriptedHost host;

    const JoinResult result =
        joinFiles({{parts.paths[0], parts.dir / "folder.002", parts.paths[2]}, parts.dir / "a", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.error.kind, OperationError::Kind::ReadFailed);
    EXPECT_EQ(result.error.path, parts.dir / "folder.002");
    EXPECT_EQ(result.error.systemError, EISDIR);
    EXPECT_EQ(readFile(parts.dir / "a"), "first");
}

// A 1,200-byte file is split into parts, shuffled, ordered again by planJoin, and joined back,
// checking the whole round trip.
TEST(JoinFiles, ThousandsOfPartsShuffled) {
    TempDir dir;
    const std::string original = countingBytes(1200);
    writeFile(dir / "big.bin", original);
    ScriptedHost host;
    const SplitResult split =
        splitFile(splitRequest(dir / "big.bin", (dir.path() / "parts").string(), 1, std::nullopt), host);
    ASSERT_EQ(split.outcome, OperationOutcome::Failed); // the folder does not exist yet
    ASSERT_EQ(::mkdir((dir / "parts").c_str(), 0755), 0);
    ASSERT_EQ(splitFile(splitRequest(dir / "big.bin", dir / "parts", 1, std::nullopt), host).outcome,
              OperationOutcome::Completed);

    std::vector<JoinCandidate> items;
    for (const std::string& name : namesIn(dir.path() / "parts"))
        items.push_back({dir / ("parts/" + name), 1, false});
    // A fixed seed makes the shuffle the same on every run.
    std::shuffle(items.begin(), items.end(), std::mt19937(3));
    // The order must be rebuilt from the part names alone, clearly enough that no order dialog is
    // needed.
    const JoinPlan plan = planJoin(items, JoinOrderPolicy::AskWhenUnclear);
    ASSERT_TRUE(plan.orderClear);
    ASSERT_FALSE(plan.showOrderDialog);
    // The default name taken from the first part is the original's name.
    const std::string output = dir / defaultJoinOutputName(plan.joinList.front());
    ASSERT_EQ(output, dir / "big.bin");
    // The original is moved aside, so the join writes a new file rather than meeting an existing
    // one.
    ASSERT_EQ(::rename(output.c_str(), (dir / "original").c_str()), 0);

    EXPECT_EQ(joinFiles({plan.joinList, output, true}, host).outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(output), original);
    // With the delete option every part is gone once the join completes.
    EXPECT_TRUE(namesIn(dir.path() / "parts").empty());
}

// chooseJoinOutputPath takes a folder and a proposed name; it asks the host only while the name it
// is holding already exists.
TEST(ChooseJoinOutputPath, AsksWhileTheChosenNameExists) {
    TempDir dir;
    writeFile(dir / "movie.avi", "x");
    writeFile(dir / "other.bin", "y");

    {
        ScriptedHost host; // a free name needs no question
        EXPECT_EQ(chooseJoinOutputPath(dir.path().string(), "free.bin", host), dir / "free.bin");
        EXPECT_TRUE(host.existingQuestions.empty());
    }
    {
        ScriptedHost host;
        host.existingAnswers = {ExistingOutputChoice::Overwrite};
        EXPECT_EQ(chooseJoinOutputPath(dir.path().string(), "movie.avi", host), dir / "movie.avi");
    }
    {
        ScriptedHost host;
        host.existingAnswers = {ExistingOutputChoice::Cancel};
        EXPECT_EQ(chooseJoinOutputPath(dir.path().string(), "movie.avi", host), std::nullopt);
    }
    {
        ScriptedHost host; // renamed to a name that exists too, then to a free one
        host.existingAnswers = {ExistingOutputChoice::Rename, ExistingOutputChoice::Rename};
        host.nameAnswers = {std::string("other.bin"), std::string("new.bin")};
        // A trailing slash on the folder still gives the plain folder/name path.
        EXPECT_EQ(chooseJoinOutputPath(dir.path().string() + "/", "movie.avi", host), dir / "new.bin");
        // Each "exists" question gets the full path, while each rename question offers the name
        // that was taken.
        EXPECT_EQ(host.existingQuestions, (std::vector<std::string>{dir / "movie.avi", dir / "other.bin"}));
        EXPECT_EQ(host.nameQuestions, (std::vector<std::string>{"movie.avi", "other.bin"}));
    }
    // A rename answered with nothing, or with an empty name, cancels the whole choice.
    for (const std::optional<std::string>& cancelled : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ScriptedHost host;
        host.existingAnswers = {ExistingOutputChoice::Rename};
        host.nameAnswers = {cancelled};
        EXPECT_EQ(chooseJoinOutputPath(dir.path().string(), "movie.avi", host), std::nullopt);
    }
    // No answer, Overwrite included, changes the existing file.
    EXPECT_EQ(readFile(dir / "movie.avi"), "x");
}

} // namespace
