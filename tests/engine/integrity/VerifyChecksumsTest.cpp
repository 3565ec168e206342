#include "engine/EngineTestSupport.h"

#include "engine/integrity/Crc32.h"
#include "engine/integrity/Sha256.h"
#include "engine/integrity/VerifyChecksums.h"
#include "engine/split/SplitFile.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = FileCheck::State;

// "name" split into name.001 ... name.003 with its checksum file.
void splitWithChecksums(const TempDir& dir) {
    writeScrambledFile(dir / "name", 2500);
    SplitRequest request = splitRequest(dir / "name", dir.path().string(), 1000, std::nullopt);
    request.checksums = true;
    ScriptedHost host;
    ASSERT_EQ(splitFile(request, host).outcome, OperationOutcome::Completed);
}

void damageOneByte(const std::string& path) {
    std::string bytes = readFile(path);
    bytes[bytes.size() / 2] ^= 1;
    writeFile(path, bytes);
}

struct VerifyCase {
    const char* title;
    std::vector<std::string> removed;
    std::vector<std::string> damaged;
    std::vector<State> states; // name.001, .002, .003, name
    bool confirmed;
};

class VerifyCases : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyCases, ChecksEveryListedFileThatIsThere) {
    const VerifyCase& c = GetParam();
    TempDir dir;
    splitWithChecksums(dir);
    for (const std::string& name : c.removed)
        ASSERT_EQ(::unlink((dir / name).c_str()), 0);
    for (const std::string& name : c.damaged)
        damageOneByte(dir / name);
    ScriptedHost host;

    const VerifyPlan plan = planVerify(dir / "name.sha256");
    const VerifyResult result = verifyChecksums(plan, host);

    ASSERT_EQ(result.outcome, OperationOutcome::Completed);
    std::vector<State> states;
    for (const FileCheck& check : result.checks)
        states.push_back(check.state);
    EXPECT_EQ(states, c.states);
    EXPECT_TRUE(result.checks.back().isOriginal);
    EXPECT_EQ(result.confirmed, c.confirmed);
    EXPECT_EQ(host.counter, plan.totalBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, VerifyCases,
    ::testing::Values(
        VerifyCase{"allThere", {}, {}, {State::Ok, State::Ok, State::Ok, State::Ok}, true},
        VerifyCase{"partsOnly", {"name"}, {}, {State::Ok, State::Ok, State::Ok, State::Missing}, true},
        VerifyCase{"originalOnly",
                   {"name.001", "name.002", "name.003"},
                   {},
                   {State::Missing, State::Missing, State::Missing, State::Ok},
                   true},
        VerifyCase{"damagedPart", {"name"}, {"name.002"}, {State::Ok, State::Failed, State::Ok, State::Missing}, false},
        VerifyCase{"damagedPartBesideAGoodOriginal",
                   {},
                   {"name.002"},
                   {State::Ok, State::Failed, State::Ok, State::Ok},
                   false},
        VerifyCase{
            "missingPart", {"name", "name.003"}, {}, {State::Ok, State::Ok, State::Missing, State::Missing}, false},
        VerifyCase{"damagedOriginalAndPart",
                   {},
                   {"name", "name.001"},
                   {State::Failed, State::Ok, State::Ok, State::Failed},
                   false}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.title); });

TEST(VerifyChecksums, AnUnreadableEntryAndAStopAreReported) {
    TempDir dir;
    splitWithChecksums(dir);
    ASSERT_EQ(::unlink((dir / "name.002").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "name.002").c_str(), 0755), 0);
    ScriptedHost host;
    const VerifyResult result = verifyChecksums(planVerify(dir / "name.sha256"), host);
    EXPECT_EQ(result.checks[1].state, State::Unreadable);
    EXPECT_EQ(result.checks[1].systemError, EISDIR);
    EXPECT_FALSE(result.confirmed) << "a file that is there and cannot be read is a failure";

    ScriptedHost stopping;
    stopping.stopOnCall = 1;
    const VerifyResult stopped = verifyChecksums(planVerify(dir / "name.sha256"), stopping);
    EXPECT_EQ(stopped.outcome, OperationOutcome::Stopped);
    EXPECT_FALSE(stopped.confirmed);
}

TEST(VerifyChecksums, FindsTheChecksumFileFromAPartOrTheOriginal) {
    TempDir dir;
    writeFile(dir / "own.001.sha256", "");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/x/movie.avi.sha256", "/x/movie.avi.sha256"},
        {"/x/movie.avi", "/x/movie.avi.sha256"},
        {"/x/movie.avi.007", "/x/movie.avi.sha256"},
        {"/x/movie.avi.1000", "/x/movie.avi.sha256"},
        {"movie.avi.001", "movie.avi.sha256"},
        {"/x/movie.avi.01", "/x/movie.avi.01.sha256"}, // no part extension
        {dir / "own.001", dir / "own.001.sha256"},     // a file of that name has its own
        {dir / "own.001.sha256", dir / "own.001.sha256"},
        {dir / "SUMS", dir / "SUMS"}, // no SUMS.sha256: a checksum file of another name
    };
    writeFile(dir / "SUMS", "");
    for (const auto& [file, expected] : cases) {
        int lookError = -1;
        EXPECT_EQ(checksumFileToVerify(file, lookError), expected) << file;
        EXPECT_EQ(lookError, 0);
    }
}

std::string digestOfFile(const std::string& path) {
    const std::string bytes = readFile(path);
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// Whatever the checksum file is called and in whichever line format or order, the line that names
// no part is the original; two lines for one name that disagree fail as sha256sum -c fails.
TEST(VerifyChecksums, RenamedFileFindsTaggedOriginal) {
    TempDir dir;
    splitWithChecksums(dir);
    std::string text;
    for (const char* name : {"name", "name.003", "name.001", "name.002"})
        text += std::string("SHA256 (") + name + ") = " + digestOfFile(dir / name) + "\n";
    writeFile(dir / "SUMS", text);
    ScriptedHost host;

    const VerifyPlan plan = planVerify(dir / "SUMS");
    ASSERT_TRUE(plan.reading.entries);
    EXPECT_EQ(plan.originalName, "name");
    const VerifyResult result = verifyChecksums(plan, host);
    EXPECT_TRUE(result.confirmed);
    EXPECT_TRUE(result.checks.front().isOriginal);

    writeFile(dir / "SUMS", text + std::string(64, '0') + "  name\n");
    EXPECT_FALSE(verifyChecksums(planVerify(dir / "SUMS"), host).confirmed);

    // Parts only: no line is the original, so the parts alone decide.
    writeFile(dir / "SUMS", text.substr(text.find('\n') + 1));
    const VerifyPlan partsOnly = planVerify(dir / "SUMS");
    EXPECT_EQ(partsOnly.originalName, "");
    EXPECT_TRUE(verifyChecksums(partsOnly, host).confirmed);
}

// The usual way to publish a hash is of the original alone. With the original not there (or a part
// named), its parts are read in order as one file and checked against that line, whatever the
// format; a damaged part fails it, a gap leaves nothing to check.
TEST(VerifyChecksums, AnOriginalOnlyLineIsCheckedAgainstThePartsJoined) {
    struct Case {
        const char* suffix;
        const char* command; // writes the checksum file of "name"
    };
    const std::vector<Case> formats = {
        {".sha256", "sha256sum name >name.sha256"},
        {".md5", "md5sum name >name.md5"},
        {".sfv", nullptr},
        {".crc", nullptr},
    };
    for (const Case& format : formats) {
        SCOPED_TRACE(format.suffix);
        TempDir dir;
        splitWithChecksums(dir);
        ASSERT_EQ(::unlink((dir / "name.sha256").c_str()), 0);
        const std::string original = readFile(dir / "name");
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", crc32Update(0, original.data(), original.size()));
        if (format.command)
            ASSERT_EQ(runIn(dir.path().string(), format.command).exitCode, 0);
        else if (std::string(format.suffix) == ".sfv")
            writeFile(dir / "name.sfv", std::string("name ") + crc + "\n");
        else
            writeFile(dir / "name.crc", "filename=name\nsize=2500\ncrc32=" + std::string(crc) + "\n");
        const std::string checksumPath = dir / (std::string("name") + format.suffix);
        ScriptedHost host;

        // The original there: its own line checks it, and nothing else is read.
        VerifyResult result = verifyChecksums(planVerify(checksumPath), host);
        ASSERT_EQ(result.checks.size(), 1u);
        EXPECT_FALSE(result.checks[0].joinedFromParts);
        EXPECT_TRUE(result.confirmed);

        ASSERT_EQ(::unlink((dir / "name").c_str()), 0);
        const VerifyPlan plan = planVerify(checksumPath, dir / "name.002");
        EXPECT_EQ(plan.partsOfOriginal, (std::vector<std::string>{"name.001", "name.002", "name.003"}));
        EXPECT_EQ(plan.totalBytes, 2500);
        result = verifyChecksums(plan, host);
        ASSERT_EQ(result.checks.size(), 1u);
        EXPECT_TRUE(result.checks[0].joinedFromParts);
        EXPECT_EQ(result.checks[0].state, State::Ok);
        EXPECT_TRUE(result.confirmed);

        damageOneByte(dir / "name.003");
        result = verifyChecksums(planVerify(checksumPath), host);
        EXPECT_EQ(result.checks[0].state, State::Failed);
        EXPECT_FALSE(result.confirmed);

        ASSERT_EQ(::unlink((dir / "name.002").c_str()), 0);
        result = verifyChecksums(planVerify(checksumPath), host);
        ASSERT_EQ(result.checks.size(), 2u);
        EXPECT_EQ(result.checks[1].fileName, "name.002");
        EXPECT_EQ(result.checks[1].state, State::Missing);
        EXPECT_FALSE(result.confirmed);
    }
}

// A checksum file naming fewer parts than the folder holds does not describe the set: every part
// it names may match, yet the set is not confirmed, and the part it leaves out is named.
TEST(VerifyChecksums, PartsTheFileDoesNotNameAreNamedAndFail) {
    TempDir dir;
    splitWithChecksums(dir);
    std::string text;
    for (const char* name : {"name.001", "name.003"})
        text += digestOfFile(dir / name) + "  " + name + "\n";
    for (const bool withOriginal : {false, true}) {
        SCOPED_TRACE(withOriginal ? "with the original's line" : "parts only");
        writeFile(dir / "SUMS", text + (withOriginal ? digestOfFile(dir / "name") + "  name\n" : ""));
        ScriptedHost host;
        const VerifyResult result = verifyChecksums(planVerify(dir / "SUMS"), host);
        ASSERT_FALSE(result.checks.empty());
        EXPECT_EQ(result.checks.back().fileName, "name.002");
        EXPECT_EQ(result.checks.back().state, State::NotNamed);
        EXPECT_FALSE(result.confirmed);
    }
}

// A CSV split's set: a part stands for the set its checksum file lists it in, the original is told
// apart from the parts, and a file named like a part that the checksum file does not list belongs
// to no set.
TEST(VerifyChecksums, ACsvSetIsCheckedAsItsChecksumFileListsIt) {
    const struct Case {
        const char* label;
        std::vector<std::string> removed;
        std::vector<std::string> damaged;
        std::vector<State> states; // data-001.csv, data-002.csv, data.csv
        bool confirmed;
    } cases[] = {
        {"whole", {}, {}, {State::Ok, State::Ok, State::Ok}, true},
        {"the original gone", {"data.csv"}, {}, {State::Ok, State::Ok, State::Missing}, true},
        {"a part damaged", {}, {"data-002.csv"}, {State::Ok, State::Failed, State::Ok}, false},
        {"a part gone, no original",
         {"data-001.csv", "data.csv"},
         {},
         {State::Missing, State::Ok, State::Missing},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        writeFile(dir / "data.csv", "id,note\n1,\"a\nb\"\n2,c\n");
        SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), 1, std::nullopt);
        request.lines = LineCutting{true, ',', 1, 0};
        request.checksums = true;
        ScriptedHost host;
        ASSERT_EQ(splitFile(request, host).outcome, OperationOutcome::Completed);
        writeFile(dir / "data-003.csv", "id,note\n3,the user's own\n");
        for (const std::string& name : c.removed)
            std::filesystem::remove(dir / name);
        for (const std::string& name : c.damaged)
            damageOneByte(dir / name);
        int lookError = 0;
        const std::string checksumPath = checksumFileToVerify(dir / "data-002.csv", lookError);
        EXPECT_EQ(checksumPath, dir / "data.csv.sha256");
        EXPECT_EQ(checksumFileToVerify(dir / "data-003.csv", lookError), dir / "data-003.csv");
        const VerifyResult result = verifyChecksums(planVerify(checksumPath, dir / "data-002.csv"), host);
        std::vector<State> states;
        for (const FileCheck& check : result.checks)
            states.push_back(check.state);
        EXPECT_EQ(states, c.states);
        ASSERT_EQ(result.checks.size(), 3u);
        EXPECT_TRUE(result.checks[2].isOriginal);
        EXPECT_EQ(result.confirmed, c.confirmed);
    }
}

// A listed name that holds no regular file is never read: a device would be read without end,
// a FIFO would wait for a writer. It is told as unreadable, and the set is not confirmed.
TEST(VerifyChecksums, ANameThatIsNoRegularFileIsUnreadable) {
    const struct {
        const char* label;
        std::function<void(const std::string&)> make;
        int systemError;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, EINVAL},
        {"a link to /dev/zero", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         EINVAL},
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        splitWithChecksums(dir);
        std::filesystem::remove(dir / "name.002");
        c.make(dir / "name.002");
        ScriptedHost host;
        const VerifyResult result = verifyChecksums(planVerify(dir / "name.sha256"), host);
        ASSERT_EQ(result.checks.size(), 4u);
        EXPECT_EQ(result.checks[1].state, State::Unreadable);
        EXPECT_EQ(result.checks[1].systemError, c.systemError);
        EXPECT_FALSE(result.confirmed);
    }
}

} // namespace
