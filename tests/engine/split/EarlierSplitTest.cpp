/*
 * Runs splits into a folder that already holds files named like the source's parts or companions.
 * It checks which of them the split removes as proven leftovers of an earlier split, which it
 * leaves and reports as unproven, and when it asks the host about them. Each FolderState sets up
 * the folder, chooses which companion files the new split writes and how the host answers, and
 * lists the expected removed and left names. The loop compares the reported lists, the folder
 * before and after, and the rebuilt parts. A last test covers an output folder that cannot be
 * listed.
 */
#include "engine/EngineTestSupport.h"

#include "engine/integrity/Sha256.h"
#include "engine/split/SplitFile.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first split writes 45 bytes in parts of 10: name.001 ... name.005. The second splits 25
// bytes into name.001 ... name.003, so .004 and .005 lie beyond its last part.
constexpr std::int64_t PartSize = 10;
constexpr std::int64_t EarlierSize = 45;
constexpr std::int64_t NewSize = 25;

// Every split here, earlier or new, writes into dir in parts of PartSize. rejoinFiles adds a
// default batch file and a German script, and checksums adds a checksum file. One default
// RejoinBatchTexts is the only text set handed in for batch files of earlier splits.
SplitRequest requestFor(const std::string& source, const TempDir& dir, bool checksums, bool rejoinFiles) {
    SplitRequest request =
        splitRequest(source, dir.path().string(), PartSize,
                     rejoinFiles ? std::optional<RejoinBatchOptions>(RejoinBatchOptions{}) : std::nullopt);
    if (rejoinFiles)
        request.script = RejoinScriptOptions{false, true, defaultRejoinScriptTexts(Language::German)};
    request.checksums = checksums;
    request.earlierBatchTexts = {RejoinBatchTexts{}};
    return request;
}

// A split of ours of an earlier "name" of `size` bytes, with every companion file.
void splitOfOurs(const TempDir& dir, std::int64_t size) {
    // The earlier source lives in a subfolder, while its parts and companions land in dir. That
    // way the new "name" written by the test later is a different file from the one the earlier
    // set was split from.
    ASSERT_EQ(::mkdir((dir / "earlier").c_str(), 0700), 0);
    writeCountingFile(dir / "earlier/name", size);
    ScriptedHost host;
    ASSERT_EQ(splitFile(requestFor(dir / "earlier/name", dir, true, true), host).outcome, OperationOutcome::Completed);
}

void earlierSetOfOurs(const TempDir& dir) {
    splitOfOurs(dir, EarlierSize);
}

// Gives the hex digest that goes in front of "  name" in a hand-written checksum file.
std::string sha256Of(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// lstat does not follow links, so a symlink or folder is recorded as "(not a file)" and is never
// read. If lstat fails, the zeroed status gives the same entry.
std::map<std::string, std::string> folderContents(const TempDir& dir) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : namesIn(dir.path())) {
        struct stat status {};
        ::lstat((dir / name).c_str(), &status);
        contents[name] = S_ISREG(status.st_mode) ? readFile(dir / name) : "(not a file)";
    }
    return contents;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `during` once the split reports its first part: the folder changes while it works.
class ChangingHost : public ScriptedHost {
public:
    std::function<void()> during;
    // std::exchange clears `during` before calling it. It therefore runs only at the first
    // reported file, although currentFile is called again for later parts.
    void currentFile(const std::string& text) override {
        ScriptedHost::currentFile(text);
        if (during)
            std::exchange(during, nullptr)();
    }
};

// One scenario: removed and left hold expected names in sorted order, asked says the host must
// receive exactly one question, and during may change the folder while the split runs.
struct FolderState {
    const char* name;
    std::function<void(const TempDir&)> setup;
    bool checksums;   // the new split writes a checksum file
    bool rejoinFiles; // ... and a batch file and script
    bool answerYes;   // to the question about unproven parts
    std::vector<std::string> removed;
    std::vector<std::string> left;
    bool asked;
    OperationOutcome outcome = OperationOutcome::Completed;
    std::function<void(const TempDir&)> during = nullptr;
};

TEST(EarlierSplit, RemovesOnlyProvenNamesRest) {
    // Files named like parts 4 and 17 that no split of ours wrote.
    const auto usersLookalikes = [](const TempDir& dir) {
        writeFile(dir / "name.004", "x\n");
        writeFile(dir / "name.017", "y\n");
    };
    const auto beside = [](auto first, auto second) {
        return [=](const TempDir& dir) {
            first(dir);
            second(dir);
        };
    };
    // A checksum file that lists only the source, so it names no part at all.
    const auto foreignChecksumFile = [](const TempDir& dir) {
        writeFile(dir / "name.sha256", sha256Of(readFile(dir / "name")) + "  name\n");
    };
    const auto usersPart6 = [](const TempDir& dir) { writeFile(dir / "name.006", "mine"); };
    const auto tamperedPart5 = [](const TempDir& dir) { writeFile(dir / "name.005", "12345"); };
    const auto usersRejoinFiles = [](const TempDir& dir) {
        writeFile(dir / "name.bat", "mine");
        writeFile(dir / "name.sh", "mine");
    };
    // Swaps the first two lines of the earlier checksum file. The table expects such a file to
    // prove none of its parts.
    const auto linesOutOfOrder = [](const TempDir& dir) {
        std::string text = readFile(dir / "name.sha256");
        const std::size_t second = text.find('\n') + 1;
        const std::size_t third = text.find('\n', second) + 1;
        text = text.substr(second, third - second) + text.substr(0, second) + text.substr(third);
        writeFile(dir / "name.sha256", text);
    };
    // Puts a symlink, a folder and a hard link to the source itself where parts 4 to 6 would be,
    // plus names that only resemble parts (a four-digit number, another stem). The table expects
    // none of them to be removed.
    const auto linksFoldersAndOtherNames = [](const TempDir& dir) {
        writeFile(dir / "outside", "not a part");
        ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "name.004").c_str()), 0);
        ASSERT_EQ(::mkdir((dir / "name.005").c_str(), 0700), 0);
        ASSERT_EQ(::link((dir / "name").c_str(), (dir / "name.006").c_str()), 0); // the source itself
        for (const char* other : {"name.0009", "other.004", "other.sh"})
            writeFile(dir / other, "other");
    };
    // A 15-byte earlier split leaves only name.001 and name.002. The new split's three parts
    // overwrite both, so no earlier part survives, yet its companions are expected to go.
    const auto smallerEarlierSet = [](const TempDir& dir) { splitOfOurs(dir, 15); };
    const std::vector<std::string> companions = {"name.bat", "name.sh", "name.sha256"};

    const FolderState states[] = {
        {"user's lookalikes beside a checksum file of the original only",
         beside(usersLookalikes, foreignChecksumFile),
         true,
         true,
         false,
         {},
         {"name.004", "name.017"},
         false},
        {"user's lookalikes, no checksum file written, the user goes on",
         usersLookalikes,
         false,
         false,
         true,
         {},
         {"name.004", "name.017"},
         true},
        {"user's lookalikes, no checksum file written, the user says no",
         usersLookalikes,
         false,
         false,
         false,
         {},
         {"name.004", "name.017"},
         true,
         OperationOutcome::Declined},
        {"user's lookalikes and their checksum file, none written",
         beside(usersLookalikes, foreignChecksumFile),
         false,
         false,
         true,
         {},
         {"name.004", "name.017", "name.sha256"},
         true},
        {"an earlier set of ours", earlierSetOfOurs, true, true, false, {"name.004", "name.005"}, {}, false},
        {"an earlier set of ours with a part the user added later",
         beside(earlierSetOfOurs, usersPart6),
         true,
         true,
         false,
         {"name.004", "name.005"},
         {"name.006"},
         false},
        {"an earlier set of ours with a tampered part",
         beside(earlierSetOfOurs, tamperedPart5),
         true,
         true,
         false,
         {"name.004"},
         {"name.005"},
         false},
        {"an earlier set of ours, the new split writes no companion",
         earlierSetOfOurs,
         false,
         false,
         false,
         {"name.004", "name.005", "name.bat", "name.sh", "name.sha256"},
         {},
         false},
        {"an earlier set of ours beside the user's batch file and script",
         beside(earlierSetOfOurs, usersRejoinFiles),
         false,
         false,
         false,
         {"name.004", "name.005", "name.sha256"},
         {"name.bat", "name.sh"},
         false},
        {"a tampered part leaves the earlier set unproven",
         beside(earlierSetOfOurs, tamperedPart5),
         false,
         false,
         true,
         {"name.004"},
         {"name.005", "name.bat", "name.sh", "name.sha256"},
         true},
        {"a checksum file whose lines are out of part order proves nothing",
         beside(earlierSetOfOurs, linesOutOfOrder),
         true,
         true,
         false,
         {},
         {"name.004", "name.005"},
         false},
        {"links, folders, the source's own link and other names",
         linksFoldersAndOtherNames,
         true,
         true,
         false,
         {},
         {"name.004", "name.005", "name.006"},
         false},
        {"a smaller earlier set of ours: its companions are proven by an overwritten part",
         smallerEarlierSet,
         false,
         false,
         false,
         companions,
         {},
         false},
        {"a proven part that changes during the split stays",
         earlierSetOfOurs,
         true,
         true,
         false,
         {"name.004"},
         {"name.005"},
         false,
         OperationOutcome::Completed,
         [](const TempDir& dir) { writeFile(dir / "name.005", readFile(dir / "name.005") + "more"); }},
    };
    for (const FolderState& state : states) {
        SCOPED_TRACE(state.name);
        TempDir dir;
        // The 25 returned bytes are what name.001 to name.003 must join back to at the end.
        const std::string source = writeScrambledFile(dir / "name", NewSize);
        state.setup(dir);
        const std::map<std::string, std::string> before = folderContents(dir);
        ChangingHost host;
        // The answer matters only if the split asks. In this table that happens only in cases
        // whose new split writes no checksum file.
        host.unprovenPartsAnswer = state.answerYes;
        if (state.during)
            host.during = [&] { state.during(dir); };

        const SplitResult result = splitFile(requestFor(dir / "name", dir, state.checksums, state.rejoinFiles), host);

        ASSERT_EQ(result.outcome, state.outcome) << result.error.path << ": " << result.error.reason();
        EXPECT_EQ(sorted(result.earlierFilesRemoved), state.removed);
        EXPECT_EQ(sorted(result.unprovenFilesLeft), state.left);
        for (const std::string& name : state.removed)
            EXPECT_FALSE(exists(dir / name)) << name;
        const std::map<std::string, std::string> after = folderContents(dir);
        for (const std::string& name : state.left) {
            // A case with `during` changes a left part on purpose, so its bytes are not compared.
            if (!state.during) {
                EXPECT_EQ(after.at(name), before.at(name)) << name;
            }
        }
        for (const auto& [name, bytes] : before) {
            // Files outside the "name" stem, such as "outside" and "other.004", must come through
            // unchanged in every case.
            if (!name.starts_with("name")) {
                EXPECT_EQ(after.at(name), bytes) << name;
            }
        }
        if (state.asked) {
            // The one question lists the left parts as full paths, without companion files.
            // Because all paths share the dir prefix, sorting the names keeps the order of the
            // sorted question.
            std::vector<std::string> parts;
            for (const std::string& name : state.left) {
                if (std::find(companions.begin(), companions.end(), name) == companions.end())
                    parts.push_back(dir / name);
            }
            ASSERT_EQ(host.unprovenPartsQuestions.size(), 1u);
            EXPECT_EQ(sorted(host.unprovenPartsQuestions[0]), parts);
        } else {
            EXPECT_TRUE(host.unprovenPartsQuestions.empty());
        }
        if (state.outcome == OperationOutcome::Declined) {
            // A declined split writes nothing, so the whole folder, source included, matches the
            // state before the split.
            EXPECT_EQ(after, before); // nothing written
        } else {
            EXPECT_EQ(readFile(dir / "name.001") + readFile(dir / "name.002") + readFile(dir / "name.003"), source);
        }
    }
}

// Both a plain file and a path that does not exist fail as output folders. The error carries the
// folder path with a trailing "/" and a nonzero system error, and afterwards dir still holds only
// the two files written here.
TEST(EarlierSplit, UnlistableFolderEndsSplit) {
    TempDir dir;
    writeScrambledFile(dir / "name", NewSize);
    writeFile(dir / "file", "not a folder");
    for (const std::string& folder : {dir / "file", dir / "missing"}) {
        ScriptedHost host;
        const SplitResult result = splitFile(splitRequest(dir / "name", folder, PartSize, std::nullopt), host);
        EXPECT_EQ(result.outcome, OperationOutcome::Failed);
        EXPECT_EQ(result.error.path, folder + "/");
        EXPECT_NE(result.error.systemError, 0);
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"file", "name"}));
}

} // namespace
