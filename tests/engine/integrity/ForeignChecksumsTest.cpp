#include "engine/EngineTestSupport.h"

#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/integrity/CrcListText.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/integrity/VerifyChecksums.h"
#include "engine/join/JoinFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A checksum file made by another tool beside three parts of an original of 2,500 bytes.
struct ToolCase {
    const char* tool;
    const char* base;         // the parts are base.001 … base.003
    const char* checksumName; // what `command` writes, in the parts' folder
    const char* command;
    bool namesParts;    // the file gives the parts' digests
    bool namesOriginal; // … and the original's (its name: movie.avi)
};

const ToolCase ToolCases[] = {
    {"md5sum", "movie.avi", "movie.avi.md5", "md5sum movie.avi.00? movie.avi > movie.avi.md5", true, true},
    {"sha1sum --tag", "movie.avi", "movie.avi.sha1", "sha1sum --tag movie.avi movie.avi.00? > movie.avi.sha1", true,
     true},
    {"sha512sum", "movie.avi", "movie.avi.sha512", "sha512sum -b movie.avi.00? > movie.avi.sha512", true, false},
    {"rhash --sfv", "movie.avi", "movie.avi.sfv", "rhash --sfv movie.avi.00? > movie.avi.sfv", true, false},
    // A file manager's .crc names the original with its extension; the parts lack it.
    {"hand-written .crc", "movie", "movie.crc",
     "printf 'filename=movie.avi\\r\\nsize=2500\\r\\ncrc32=%s\\r\\n' $(rhash -p '%C' movie.avi) > movie.crc", false,
     true},
};

struct ToolSet {
    TempDir dir;
    std::string original = scrambledBytes(2500);
    std::vector<std::string> parts;

    // The original (as movie.avi) and its parts, the checksum file made by the tool, then, for a
    // damaged set, one byte changed in part 2 and in the original.
    ToolSet(const ToolCase& c, bool damaged) {
        writeFile(dir / "movie.avi", original);
        for (int index = 0; index < 3; ++index) {
            parts.push_back(dir / (std::string(c.base) + ".00" + std::to_string(index + 1)));
            writeFile(parts.back(), original.substr(static_cast<std::size_t>(index) * 1000, 1000));
        }
        const CommandRun made = runIn(dir.path(), c.command);
        EXPECT_EQ(made.exitCode, 0) << made.output;
        if (damaged) {
            for (const std::string& path : {parts[1], dir / "movie.avi"}) {
                std::string bytes = readFile(path);
                bytes[7] = static_cast<char>(bytes[7] ^ 0x10);
                writeFile(path, bytes);
            }
        }
        EXPECT_EQ(::mkdir((dir / "out").c_str(), 0700), 0);
    }
};

TEST(ForeignChecksums, AJoinAndAVerificationCheckAgainstEachToolsFile) {
    for (const ToolCase& c : ToolCases) {
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(c.tool) + (damaged ? ", damaged" : ", good"));
            ToolSet set(c, damaged);
            const ChecksumFileLook look = checksumFileBeside(set.parts.front());
            ASSERT_EQ(look.path, set.dir / c.checksumName);
            EXPECT_EQ(joinOutputNameFor(set.parts.front(), look.path), "movie.avi");

            JoinRequest request{set.parts, set.dir / "out/movie.avi", false};
            request.checksumPath = look.path;
            ScriptedHost host;
            const JoinResult joined = joinFiles(request, host);
            EXPECT_EQ(joined.verification.checksumPath, set.dir / c.checksumName);
            if (damaged) {
                EXPECT_EQ(joined.outcome, OperationOutcome::Failed);
                EXPECT_EQ(joined.error.kind, OperationError::Kind::ChecksumMismatch);
                // Parts with digests of their own fail on the damaged one, a .crc on the whole.
                EXPECT_EQ(joined.error.path, c.namesParts ? set.parts[1] : request.outputPath);
                EXPECT_EQ(joined.verification.outputDamaged, !c.namesParts);
                EXPECT_FALSE(joined.verification.verified);
            } else {
                EXPECT_EQ(joined.outcome, OperationOutcome::Completed);
                EXPECT_TRUE(sameBytes(readFile(request.outputPath), set.original));
                EXPECT_EQ(joined.verification.verified, c.namesOriginal);
                EXPECT_EQ(joined.verification.partsVerified, !c.namesOriginal);
            }
            for (const std::string& part : set.parts)
                EXPECT_TRUE(exists(part));
            EXPECT_TRUE(exists(set.dir / c.checksumName));

            int lookError = 0;
            const std::string checksumPath = checksumFileToVerify(set.parts[1], lookError);
            EXPECT_EQ(lookError, 0);
            EXPECT_EQ(checksumPath, set.dir / c.checksumName);
            ScriptedHost verifyHost;
            const VerifyResult verified = verifyChecksums(planVerify(checksumPath), verifyHost);
            EXPECT_EQ(verified.outcome, OperationOutcome::Completed);
            EXPECT_EQ(verified.confirmed, !damaged);
        }
    }
}

// Our own checksum file is the one a join takes when other tools' lie beside it as well; a
// failed look names the file it failed on.
TEST(ForeignChecksums, OurOwnChecksumFileWinsAndTheOthersComeInOrder) {
    TempDir dir;
    writeFile(dir / "m.bin.001", "1");
    const struct {
        const char* added;
        const char* taken; // none: no checksum file of the run is there
    } steps[] = {
        {"m.crc", nullptr},
        {"m.bin.crc", "m.bin.crc"},
        {"m.bin.sfv", "m.bin.sfv"},
        {"m.bin.md5", "m.bin.md5"},
        {"m.bin.sha1", "m.bin.sha1"},
        {"m.bin.sha512", "m.bin.sha512"},
        {"m.bin.sha256", "m.bin.sha256"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.added);
        writeFile(dir / step.added, "any");
        const ChecksumFileLook look = checksumFileBeside(dir / "m.bin.001");
        EXPECT_EQ(look.systemError, 0);
        EXPECT_EQ(look.path, step.taken ? std::optional<std::string>(dir / step.taken) : std::nullopt);
    }
}

TEST(ForeignChecksums, CrcFileAndSfvTextsThatAreNotTakenAtFaceValue) {
    const struct {
        const char* label;
        std::string text;
        bool valid;
    } crcCases[] = {
        {"short CRC, keys in any case", "FileName=movie.avi\nCRC32=a1b2\n", true},
        {"a path as its name", "filename=../movie.avi\ncrc32=12345678\n", false},
        {"a folder's name", "filename=..\ncrc32=12345678\n", false},
        {"two names", "filename=a.avi\nfilename=b.avi\ncrc32=12345678\n", false},
        {"the same line twice", "filename=a.avi\ncrc32=12345678\ncrc32=12345678\n", true},
        {"no CRC", "filename=a.avi\nsize=3\n", false},
        {"a size that is no number", "filename=a.avi\nsize=3k\ncrc32=12345678\n", false},
    };
    for (const auto& c : crcCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(parseCrcFileText(c.text).has_value(), c.valid);
    }
    const std::optional<CrcFileContent> crc = parseCrcFileText("FileName=movie.avi\nCRC32=a1b2\n");
    ASSERT_TRUE(crc);
    EXPECT_EQ(crc->original.hexDigest, "0000a1b2");
    EXPECT_EQ(crc->original.fileName, "movie.avi");

    const std::optional<std::vector<ChecksumEntry>> sfv =
        parseSfvText("; comment\r\nwith blanks.001 0A1B2C3D\r\n\r\nx.002\t12345678\r\n");
    ASSERT_TRUE(sfv);
    ASSERT_EQ(sfv->size(), 2u);
    EXPECT_EQ((*sfv)[0].fileName, "with blanks.001");
    EXPECT_EQ((*sfv)[0].hexDigest, "0a1b2c3d");
    EXPECT_EQ((*sfv)[1].fileName, "x.002");
    for (const char* text : {"x.001 123456789\n", "x.001\n", "x.001 1234567g\n", "; only a comment\n"})
        EXPECT_FALSE(parseSfvText(text)) << text;
}

// The size a .crc gives is checked with the CRC: a joined file of another length is no match.
TEST(ForeignChecksums, ACrcFilesSizeIsCheckedToo) {
    TempDir dir;
    writeFile(dir / "s.001", "abc");
    writeFile(dir / "s.002", "def");
    const CommandRun crc =
        runIn(dir.path(), "printf 'abcdef' > whole && printf 'filename=s.txt\\nsize=7\\ncrc32=%s\\n' "
                          "$(rhash -p '%C' whole) > s.crc && rm whole");
    ASSERT_EQ(crc.exitCode, 0) << crc.output;
    JoinRequest request{{dir / "s.001", dir / "s.002"}, dir / "s.txt", false};
    request.checksumPath = dir / "s.crc";
    ScriptedHost host;
    const JoinResult result = joinFiles(request, host);
    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_TRUE(result.verification.outputDamaged);
}

} // namespace
