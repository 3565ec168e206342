#include "engine/EngineTestSupport.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/integrity/Sha256.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string digestOf(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// An original of 3,500 bytes in four parts, its checksum file, and a note beside them that is no
// part.
struct CheckedParts {
    TempDir dir;
    std::string original = scrambledBytes(3500);
    std::vector<std::string> paths;
    std::string checksums = dir / "v.bin.sha256";
    std::string output = dir / "v.bin";

    CheckedParts() {
        std::vector<ChecksumEntry> entries;
        for (int index = 0; index < 4; ++index) {
            const std::string name = "v.bin.00" + std::to_string(index + 1);
            const std::string bytes = original.substr(static_cast<std::size_t>(index) * 1000, 1000);
            paths.push_back(dir / name);
            writeFile(paths.back(), bytes);
            entries.push_back({digestOf(bytes), name});
        }
        entries.push_back({digestOf(original), "v.bin"});
        EXPECT_EQ(writeChecksumFile(checksums, entries), 0);
        writeFile(dir / "v.bin.txt", "a note");
    }
    JoinRequest request(bool deleteParts) const {
        std::vector<std::string> listed = paths;
        listed.push_back(dir / "v.bin.txt");
        JoinRequest request{listed, output, deleteParts};
        request.syncEvery = 1;
        request.checksumPath = joinChecksumPathFor(paths.front());
        return request;
    }
};

TEST(JoinVerification, VerifiesAndSkipsUnlistedFiles) {
    CheckedParts parts;
    ScriptedHost host;

    const JoinResult result = joinFiles(parts.request(true), host);

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_TRUE(result.verification.verified);
    EXPECT_EQ(result.verification.checksumPath, parts.checksums);
    EXPECT_EQ(result.verification.leftOut, std::vector<std::string>{parts.dir / "v.bin.txt"});
    EXPECT_TRUE(sameBytes(readFile(parts.output), parts.original));
    EXPECT_EQ(result.deletion.deletedParts, parts.paths);
    EXPECT_EQ(namesIn(parts.dir.path()), (std::vector<std::string>{"v.bin", "v.bin.sha256", "v.bin.txt"}));
}

// A stale fifth part of an earlier, larger split is a part the checksum file does not name: it
// does not describe the set, and nothing is joined or deleted.
TEST(JoinVerification, AnUnnamedPartRefusesTheJoin) {
    CheckedParts parts;
    writeFile(parts.dir / "v.bin.005", "stale");
    JoinRequest request = parts.request(true);
    request.partPaths.push_back(parts.dir / "v.bin.005");
    ScriptedHost host;

    const JoinResult result = joinFiles(request, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Refused);
    EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumSetDisagrees);
    EXPECT_EQ(result.verification.notNamed, std::vector<std::string>{parts.dir / "v.bin.005"});
    EXPECT_EQ(result.verification.namedParts, parts.paths);
    EXPECT_FALSE(exists(parts.output));
    for (const std::string& path : parts.paths)
        EXPECT_TRUE(exists(path));
}

TEST(JoinVerification, MissingListedPartRefusesBeforeWriting) {
    CheckedParts parts;
    ASSERT_EQ(::unlink(parts.paths[1].c_str()), 0);
    ASSERT_EQ(::unlink(parts.paths[3].c_str()), 0);
    ScriptedHost host;

    const JoinResult result = joinFiles(parts.request(true), host);

    EXPECT_EQ(result.outcome, OperationOutcome::Refused);
    EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumPartsMissing);
    EXPECT_EQ(result.verification.checksumMissing, (std::vector<std::string>{parts.paths[1], parts.paths[3]}));
    EXPECT_FALSE(exists(parts.output));
    EXPECT_TRUE(exists(parts.paths[0]));
}

// One changed byte in the third part: the join ends there, naming it; with the delete option the
// two parts before it, which matched, are gone, the damaged one and the rest are kept. What was
// joined never stands under the output's name as if it were the original: without deletions it is
// removed; with them it holds the deleted parts' bytes and stays for the join to resume.
TEST(JoinVerification, ADamagedPartEndsTheJoinAndIsNeverDeleted) {
    for (const bool deleteParts : {false, true}) {
        SCOPED_TRACE(deleteParts ? "delete option" : "keep parts");
        CheckedParts parts;
        std::string damaged = readFile(parts.paths[2]);
        damaged[417] = static_cast<char>(damaged[417] ^ 0x20);
        writeFile(parts.paths[2], damaged);
        ScriptedHost host;

        const JoinResult result = joinFiles(parts.request(deleteParts), host);

        EXPECT_EQ(result.outcome, OperationOutcome::Failed);
        EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
        EXPECT_EQ(result.error.path, parts.paths[2]);
        EXPECT_EQ(result.error.inputPath, parts.checksums);
        EXPECT_FALSE(result.verification.verified);
        EXPECT_EQ(readFile(parts.paths[2]), damaged);
        EXPECT_TRUE(exists(parts.paths[3]));
        EXPECT_EQ(exists(parts.paths[0]), !deleteParts);
        EXPECT_EQ(exists(parts.output), deleteParts);
        EXPECT_EQ(result.verification.unverifiedOutputRemoved, !deleteParts);
        EXPECT_EQ(exists(joinJournalPath(parts.output)), deleteParts);
    }
}

// Joined into a FIFO (as into a device), bytes that fail their check are not the program's file
// to remove: the FIFO stays where it was.
TEST(JoinVerification, AnOutputThatIsNoRegularFileIsNeverRemoved) {
    CheckedParts parts;
    std::string damaged = readFile(parts.paths[2]);
    damaged[3] = static_cast<char>(damaged[3] ^ 0x20);
    writeFile(parts.paths[2], damaged);
    ASSERT_EQ(::mkfifo(parts.output.c_str(), 0600), 0);
    std::thread reader([&] {
        const int fd = ::open(parts.output.c_str(), O_RDONLY);
        char buffer[4096];
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    });
    ScriptedHost host;

    const JoinResult result = joinFiles(parts.request(false), host);
    reader.join();

    EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
    EXPECT_FALSE(result.verification.unverifiedOutputRemoved);
    struct stat output {};
    ASSERT_EQ(::lstat(parts.output.c_str(), &output), 0);
    EXPECT_TRUE(S_ISFIFO(output.st_mode));
}

TEST(JoinVerification, ResumeChecksDeletedPartsBytes) {
    for (const bool damageTheOutput : {false, true}) {
        SCOPED_TRACE(damageTheOutput ? "damaged output" : "intact output");
        CheckedParts parts;
        ScriptedHost stopping;
        stopping.stopOnCall = 5; // before the third part
        ASSERT_EQ(joinFiles(parts.request(true), stopping).outcome, OperationOutcome::Stopped);
        ASSERT_FALSE(exists(parts.paths[1]));
        std::string output = readFile(parts.output);
        if (damageTheOutput) {
            output[1500] = static_cast<char>(output[1500] ^ 1);
            writeFile(parts.output, output);
        }
        ScriptedHost host;

        const JoinResult again = joinFiles(parts.request(true), host);

        if (damageTheOutput) {
            EXPECT_EQ(again.outcome, OperationOutcome::Refused);
            EXPECT_EQ(again.resume.problem, ResumeProblem::DeletedPartDamaged);
            EXPECT_EQ(again.resume.problemPath, parts.paths[1]);
            EXPECT_EQ(readFile(parts.output), output);
            EXPECT_TRUE(exists(joinJournalPath(parts.output)));
            EXPECT_TRUE(exists(parts.paths[2]));
        } else {
            EXPECT_EQ(again.outcome, OperationOutcome::Completed);
            EXPECT_TRUE(again.resume.resumed);
            EXPECT_TRUE(again.verification.verified);
            EXPECT_TRUE(sameBytes(readFile(parts.output), parts.original));
            EXPECT_FALSE(exists(joinJournalPath(parts.output)));
        }
    }
}

} // namespace

namespace {

// 1,100 parts of three bytes, so that the lexical order of their names (.100 before .1000) is
// not their part-number order.
struct ManyParts {
    TempDir dir;
    std::string original = scrambledBytes(3300);
    std::vector<std::string> names; // in part-number order
    std::string output = dir / "m.bin";

    ManyParts() {
        for (int number = 1; number <= 1100; ++number) {
            names.push_back("m.bin." +
                            std::string(number < 10    ? "00"
                                        : number < 100 ? "0"
                                                       : "") +
                            std::to_string(number));
            writeFile(dir / names.back(), original.substr(static_cast<std::size_t>(number - 1) * 3, 3));
        }
    }
    std::string digestOfName(const std::string& name) const {
        return digestOf(name == "m.bin" ? original : readFile(dir / name));
    }
    std::vector<std::string> paths(const std::vector<std::string>& which) const {
        std::vector<std::string> result;
        for (const std::string& name : which)
            result.push_back(dir / name);
        return result;
    }
};

// Tagged lines name the files as `sha256sum --tag ./*` does.
enum class LineFormat { Plain, Tagged };

std::string checksumText(const ManyParts& parts, std::vector<std::string> names, LineFormat format) {
    std::string text;
    for (const std::string& name : names) {
        const std::string digest = name.starts_with('!') ? std::string(64, 'f') : parts.digestOfName(name);
        const std::string shown = name.starts_with('!') ? name.substr(1) : name;
        text +=
            format == LineFormat::Plain ? digest + "  " + shown + "\n" : "SHA256 (./" + shown + ") = " + digest + "\n";
    }
    return text;
}

struct SetCase {
    const char* title;
    // The checksum file's lines by name: "*" for every part in lexical order, "!" before a name for
    // a wrong line.
    std::vector<std::string> lines;
    LineFormat format = LineFormat::Plain;
    std::vector<std::string> listed; // empty: every part, auto order
    bool exactList = false;
    OperationOutcome outcome = OperationOutcome::Completed;
    bool verified = false;
    bool partsVerified = false;
    std::string damaged; // the file a ChecksumMismatch names
};

} // namespace

// One rule for a join's set and order: the part numbers order it; a checksum file names the
// members and their digests, in whichever line order or format; --order listed joins exactly
// what is given and checks the whole only when that is the set.
TEST(JoinVerification, PartNumbersGiveOrder) {
    const SetCase cases[] = {
        {"lexical lines", {"*", "m.bin"}, LineFormat::Plain, {}, false, OperationOutcome::Completed, true, false, ""},
        {"original first, tagged",
         {"m.bin", "*"},
         LineFormat::Tagged,
         {},
         false,
         OperationOutcome::Completed,
         true,
         false,
         ""},
        {"original only", {"m.bin"}, LineFormat::Plain, {}, false, OperationOutcome::Completed, true, false, ""},
        {"parts only", {"*"}, LineFormat::Plain, {}, false, OperationOutcome::Completed, false, true, ""},
        {"conflicting original lines",
         {"*", "m.bin", "!m.bin"},
         LineFormat::Plain,
         {},
         false,
         OperationOutcome::Failed,
         false,
         false,
         "m.bin"},
        {"conflicting part lines",
         {"*", "!m.bin.007", "m.bin"},
         LineFormat::Plain,
         {},
         false,
         OperationOutcome::Failed,
         false,
         false,
         "m.bin.007"},
        {"listed, reversed",
         {"*", "m.bin"},
         LineFormat::Plain,
         {"m.bin.002", "m.bin.001"},
         true,
         OperationOutcome::Completed,
         false,
         true,
         ""},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.title);
        ManyParts parts;
        std::vector<std::string> lines;
        for (const std::string& line : c.lines) {
            if (line != "*") {
                lines.push_back(line);
                continue;
            }
            std::vector<std::string> lexical = parts.names;
            std::sort(lexical.begin(), lexical.end());
            lines.insert(lines.end(), lexical.begin(), lexical.end());
        }
        writeFile(parts.dir / "m.bin.sha256", checksumText(parts, lines, c.format));
        JoinRequest request{parts.paths(c.listed.empty() ? parts.names : c.listed), parts.output, true};
        request.exactList = c.exactList;
        request.checksumPath = parts.dir / "m.bin.sha256";
        ScriptedHost host;

        const JoinResult result = joinFiles(request, host);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.verification.verified, c.verified);
        EXPECT_EQ(result.verification.partsVerified, c.partsVerified);
        if (!c.damaged.empty()) {
            EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
            EXPECT_EQ(result.error.path, parts.dir / c.damaged);
            continue;
        }
        std::string expected;
        for (const std::string& path : request.partPaths)
            expected += path == parts.dir / "m.bin.002"   ? parts.original.substr(3, 3)
                        : path == parts.dir / "m.bin.001" ? parts.original.substr(0, 3)
                                                          : "";
        if (!c.exactList)
            expected = parts.original;
        EXPECT_TRUE(sameBytes(readFile(parts.output), expected));
        // With the delete option only what was joined is deleted.
        EXPECT_EQ(exists(parts.dir / "m.bin.003"), c.exactList);
        EXPECT_FALSE(exists(parts.dir / "m.bin.001"));
    }
}

// A checksum file with the original's line only checks nothing before the end: with the delete
// option no part goes until the whole output has matched.
TEST(JoinVerification, OriginalOnlyDigestKeepsPartsUntilMatch) {
    ManyParts parts;
    writeFile(parts.dir / "m.bin.sha256", std::string(64, '0') + "  m.bin\n");
    JoinRequest request{parts.paths(parts.names), parts.output, true};
    request.syncEvery = 1;
    request.checksumPath = parts.dir / "m.bin.sha256";
    ScriptedHost host;

    const JoinResult result = joinFiles(request, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_TRUE(result.verification.outputDamaged);
    EXPECT_TRUE(result.deletion.deletedParts.empty());
    EXPECT_FALSE(exists(parts.output)) << "bytes that failed the check under the original's name";
    for (const std::string& path : request.partPaths)
        ASSERT_TRUE(exists(path)) << path;
}
