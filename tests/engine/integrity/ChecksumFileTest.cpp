/*
 * Tests SHA-256 hashing, the checksum line format, and the round trip with the system sha256sum in
 * both directions. Files written here must pass its strict check, and its text, binary and tag
 * outputs must parse back to the same name-to-digest map. Names with blanks, backslashes, line
 * breaks, non-ASCII letters and leading marks exercise escaping. Other checks cover texts that
 * must be rejected and the error numbers reported for missing files, folders, FIFOs and devices.
 */
#include "engine/EngineTestSupport.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/integrity/Sha256.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hashes the whole string in one update.
std::string sha256Of(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// Names that take sha256sum's escaping or that a careless parser splits.
const std::vector<std::string> AwkwardNames = {
    "plain.bin", "with blanks.001",  " leading blank", "trailing blank ", "back\\slash",
    "new\nline", "carriage\rreturn", "Größe äöü.002",  "*star",           "#hash",
};

} // namespace

TEST(Sha256, KnownDigestsAndPiecewiseUpdates) {
    // These are fixed expected digests for empty input and for "abc".
    EXPECT_EQ(sha256Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string bytes = scrambledBytes(100000);
    Sha256 piecewise;
    // 100000 bytes in 777-byte steps give 128 full chunks and a final chunk of 544 bytes, so
    // buffering across uneven boundaries is tested.
    for (std::size_t offset = 0; offset < bytes.size(); offset += 777)
        piecewise.update(bytes.data() + offset, std::min<std::size_t>(777, bytes.size() - offset));
    EXPECT_EQ(piecewise.hexDigest(), sha256Of(bytes));
    // A finished hash starts over.
    piecewise.update("abc", 3);
    EXPECT_EQ(piecewise.hexDigest(), sha256Of("abc"));
}

TEST(ChecksumFile, EscapesOnlyTheNamesThatNeedIt) {
    const std::string digest(64, 'a');
    EXPECT_EQ(checksumLine({digest, "movie.avi.001"}), digest + "  movie.avi.001\n");
    // A name with a backslash, a newline or a carriage return makes the line start with a
    // backslash, which marks it as escaped, and each of those characters is written as an escape.
    // A plain name gets no prefix.
    EXPECT_EQ(checksumLine({digest, "a\\b\nc\rd"}), "\\" + digest + "  a\\\\b\\nc\\rd\n");
}

TEST(ChecksumFile, SystemToolChecksWhatWeWrite) {
    TempDir dir;
    std::vector<ChecksumEntry> entries;
    for (const std::string& name : AwkwardNames) {
        const std::string bytes = "contents of " + name;
        writeFile(dir / name, bytes);
        entries.push_back({sha256Of(bytes), name});
    }
    ASSERT_EQ(writeChecksumFile(dir / "set.sha256", entries), 0);
    // The ten files plus set.sha256; a temporary file left by the write would raise the count.
    EXPECT_EQ(namesIn(dir.path()).size(), AwkwardNames.size() + 1) << "no temporary file left";

    // With --strict, sha256sum fails on any badly formatted line, so every escaped line must be
    // well formed.
    const CommandRun good = runIn(dir.path(), "sha256sum --strict -c set.sha256");
    EXPECT_EQ(good.exitCode, 0) << good.output;

    // Changing one file must make the check fail with exit code 1 and report FAILED.
    writeFile(dir / "back\\slash", "changed");
    const CommandRun bad = runIn(dir.path(), "sha256sum --strict -c set.sha256");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("FAILED"), std::string::npos) << bad.output;
}

TEST(ChecksumFile, ReadsWhatTheSystemToolWrites) {
    TempDir dir;
    std::map<std::string, std::string> expected; // name -> digest
    for (const std::string& name : AwkwardNames) {
        writeFile(dir / name, name + " bytes");
        expected[name] = sha256Of(name + " bytes");
    }
    for (const char* mode : {"--text", "--binary", "--tag"}) {
        // The shell glob expands to every file in the folder. Comparing maps ignores the order in
        // which the tool lists them.
        const CommandRun run = runIn(dir.path(), std::string("sha256sum ") + mode + " -- *");
        ASSERT_EQ(run.exitCode, 0) << mode;
        const auto entries = parseChecksumText(run.output);
        ASSERT_TRUE(entries) << mode << "\n" << run.output;
        std::map<std::string, std::string> parsed;
        for (const ChecksumEntry& entry : *entries)
            parsed[entry.fileName] = entry.hexDigest;
        EXPECT_EQ(parsed, expected) << mode;
    }
}

TEST(ChecksumFile, ParsingTakesCommentsCrLfUppercase) {
    const std::string digest = sha256Of("x");
    std::string upper = digest;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Together these cover a comment, CRLF endings, a blank line, an uppercase digest, a
    // binary-mode asterisk and a missing final newline. Digests come back in lowercase.
    const auto entries = parseChecksumText("# made by hand\r\n" + upper + "  a.001\r\n\n" + digest + " *b.002");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].hexDigest, digest);
    EXPECT_EQ((*entries)[0].fileName, "a.001");
    EXPECT_EQ((*entries)[1].fileName, "b.002");

    // Each text must be rejected. A single bad line, such as prose after a valid entry, rejects
    // the whole text. The last entry holds zero bytes, hence its explicit length.
    const std::vector<std::string> notChecksumTexts = {
        "",
        "# only a comment\n",
        digest.substr(1) + "  short.001\n",
        "g" + digest.substr(1) + "  nothex.001\n",
        digest + " oneblank.001\n",
        digest + "  \n",
        "\\" + digest + "  bad\\xescape\n",
        "\\" + digest + "  trailing\\\n",
        digest + "  good.001\nsome prose in between\n",
        std::string("\x7f"
                    "ELF binary data\0\0",
                    17),
    };
    for (const std::string& text : notChecksumTexts)
        EXPECT_FALSE(parseChecksumText(text)) << text;
}

TEST(ChecksumFile, WriteReplacesAnOldFileAndReadingReportsErrors) {
    TempDir dir;
    writeFile(dir / "x.sha256", "old contents\n");
    const std::vector<ChecksumEntry> entries = {{sha256Of("1"), "x.001"}, {sha256Of("2"), "x"}};
    // Writing replaces the old contents, and the listing afterwards shows no temporary file beside
    // the result.
    ASSERT_EQ(writeChecksumFile(dir / "x.sha256", entries), 0);
    const ChecksumFileReading reading = readChecksumFile(dir / "x.sha256");
    EXPECT_EQ(reading.systemError, 0);
    ASSERT_TRUE(reading.entries);
    EXPECT_EQ((*reading.entries)[1].fileName, "x");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"x.sha256"});

    // Failures return the system error number. A readable file that is not a checksum file instead
    // gives error 0 and no entries, which keeps "cannot read" apart from "not a checksum file".
    EXPECT_EQ(writeChecksumFile(dir / "no such folder/x.sha256", entries), ENOENT);
    EXPECT_EQ(readChecksumFile(dir / "missing.sha256").systemError, ENOENT);
    EXPECT_EQ(readChecksumFile(dir.path().string()).systemError, EISDIR);
    writeFile(dir / "prose.txt", "not a checksum file\n");
    const ChecksumFileReading prose = readChecksumFile(dir / "prose.txt");
    EXPECT_EQ(prose.systemError, 0);
    EXPECT_FALSE(prose.entries);
}

// A FIFO or device under a checksum file's name is no checksum file: reading it and looking for
// it beside the parts answer at once with an error, never wait for a writer nor pass it over.
TEST(ChecksumFile, ANonRegularFileUnderItsNameIsRefusedAtOnce) {
    TempDir dir;
    writeFile(dir / "x.001", "part");
    ASSERT_EQ(::mkfifo((dir / "x.sha256").c_str(), 0644), 0);
    ::alarm(10); // a wait for the FIFO's writer ends the test instead of hanging it
    const ChecksumFileReading reading = readChecksumFile(dir / "x.sha256");
    const ChecksumFileLook look = checksumFileBeside(dir / "x.001");
    ::alarm(0);
    EXPECT_EQ(reading.systemError, EINVAL);
    EXPECT_FALSE(reading.entries);
    // The look still names the path it refused, together with the error.
    EXPECT_EQ(look.path, std::optional<std::string>(dir / "x.sha256"));
    EXPECT_EQ(look.systemError, EINVAL);
    // A character device is refused with the same error as a FIFO.
    EXPECT_EQ(readChecksumFile("/dev/null").systemError, EINVAL);
}
