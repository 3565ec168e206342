/*
 * Covers splitting at record ends. RecordScanner is fed the same text in arbitrary pieces and must
 * find the same ends. Whole splits of plain lines and CSV run by size, by rows per part and by
 * part count, from a file or a pipe. Each run checks the part bytes, which parts exceed the size,
 * that parts rejoin to the source once repeated CSV headers are dropped, the progress counter, and
 * the checksum file. Further tests cover CSV part naming, refusing a size too small before
 * anything is written, and recovery files built from written parts.
 */
#include "engine/EngineTestSupport.h"

#include "engine/integrity/Sha256.h"
#include "engine/io/ChunkCopier.h"
#include "engine/recovery/SetRepair.h"
#include "engine/split/RecordScanner.h"
#include "engine/split/SplitFile.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

std::string sha256Of(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hexDigest();
}

// The record ends a scanner finds in `text` fed in the given pieces.
std::vector<std::size_t> endsInPieces(const std::string& text, RecordScanner::Syntax syntax, char delimiter,
                                      const std::vector<std::size_t>& cuts) {
    // One scanner serves all pieces, so any quote state left open at a break carries into the next
    // piece.
    RecordScanner scanner(syntax, delimiter);
    std::vector<std::size_t> ends;
    std::size_t from = 0;
    std::vector<std::size_t> bounds = cuts;
    bounds.push_back(text.size());
    for (const std::size_t to : bounds) {
        std::size_t at = from;
        while (at < to) {
            // Asks for at most one end per call. lastEnd counts from the start of the bytes handed
            // in and looked says how far to advance. For "a\r\nbb\nc" as Lines, the ends come out
            // at 3 and 6, just past each LF, and the trailing "c" yields none.
            const RecordScanner::Scan scan = scanner.scan(text.data() + at, to - at, 1);
            if (scan.ends == 1)
                ends.push_back(at + scan.lastEnd);
            at += scan.looked;
        }
        from = to;
    }
    return ends;
}

struct ScanCase {
    const char* text;
    RecordScanner::Syntax syntax;
    char delimiter;
    std::vector<std::size_t> ends;
};

TEST(RecordScanner, FindsTheSameEndsWhereverThePiecesBreak) {
    using enum RecordScanner::Syntax;
    // With ';' as delimiter, the quote after it opens a field, so the LF inside stays in the
    // record and the only end is 8. With ',' the same quote is mid-field text, so the record ends
    // at 5.
    const ScanCase cases[] = {
        {"a\r\nbb\nc", Lines, ',', {3, 6}},
        {"h,i\n\"a,\nb\",c\n", Csv, ',', {4, 13}},
        // doubled quotes inside a quoted field; the break after them is inside quotes still
        {"\"x\"\"\n\"\"y\"\n1\n", Csv, ',', {10, 12}},
        // a quote in the middle of a field is text; the delimiter decides where fields start
        {"5\" disk,x\n7\n", Csv, ',', {10, 12}},
        {"a;\"b\nc\"\n", Csv, ';', {8}},
        {"a;\"b\nc\"\n", Csv, ',', {5, 8}},
        {"a\t\"b\nc\"\n", Csv, '\t', {8}},
    };
    // Longer than the 64 bytes the scanner looks at in one go, with quotes on either side of them.
    std::string repeated;
    // Each row is 12 bytes, so the 240-byte text has ends at 12, 24 and so on up to 240.
    std::vector<std::size_t> repeatedEnds;
    for (int row = 0; row < 20; ++row) {
        repeated += "a,\"b\"\"\nc\",d\n";
        repeatedEnds.push_back(repeated.size());
    }
    std::vector<ScanCase> all(std::begin(cases), std::end(cases));
    all.push_back({repeated.c_str(), Csv, ',', repeatedEnds});
    // Each case is checked whole, with a single cut at every position, and with a cut between
    // every pair of bytes.
    for (const ScanCase& c : all) {
        const std::string text = c.text;
        SCOPED_TRACE(text);
        EXPECT_EQ(endsInPieces(text, c.syntax, c.delimiter, {}), c.ends);
        for (std::size_t cut = 1; cut < text.size(); ++cut)
            EXPECT_EQ(endsInPieces(text, c.syntax, c.delimiter, {cut}), c.ends) << "cut at " << cut;
        std::vector<std::size_t> everyByte;
        for (std::size_t cut = 1; cut < text.size(); ++cut)
            everyByte.push_back(cut);
        EXPECT_EQ(endsInPieces(text, c.syntax, c.delimiter, everyByte), c.ends);
    }
}

struct LineCase {
    const char* label;
    std::string text;
    LineCutting cutting;
    std::int64_t partSize;
    std::vector<std::string> parts;
    std::vector<std::size_t> oversize; // indexes of parts larger than the size
};

// The LineCutting fields are csv, delimiter, rows per part and part count. With rows and count at
// 0, parts are cut by partSize at record ends.
LineCutting bySize() {
    return {};
}
LineCutting rows(std::int64_t count, bool csv = false, char delimiter = ',') {
    return {csv, delimiter, count, 0};
}
LineCutting count(std::int64_t parts) {
    return {false, ',', 0, parts};
}
LineCutting csvBySize() {
    return {true, ',', 0, 0};
}

// UTF-8 byte order mark; the "csv bom" case expects it at the start of every part, ahead of the
// repeated header.
const std::string Bom = "\xEF\xBB\xBF";
constexpr std::int64_t Mebi = std::int64_t{1} << 20;
const std::string Long(static_cast<std::size_t>(3 * Mebi / 2), 'x');

// For "count, nearest line ends", 16 bytes in three parts aim at about 5.3 and 10.7. The nearest
// line ends are at 5 and 11, giving parts of 5, 6 and 5 bytes. For "csv by size", the third part
// "h\n333\n" is 6 bytes against a size of 5, so index 2 is oversize.
std::vector<LineCase> lineCases() {
    return {
        {"lf", "a\nbb\nccc\n", bySize(), 5, {"a\nbb\n", "ccc\n"}, {}},
        {"crlf never cut between CR and LF", "a\r\nb\r\nc\r\n", bySize(), 5, {"a\r\n", "b\r\n", "c\r\n"}, {}},
        {"no final line break", "aa\nbb", bySize(), 3, {"aa\n", "bb"}, {}},
        {"empty", "", bySize(), 3, {""}, {}},
        {"line longer than the size", "a\nbbbbbbb\nc\n", bySize(), 4, {"a\n", "bbbbbbb\n", "c\n"}, {1}},
        {"long last line", "a\nbbbbbb", bySize(), 3, {"a\n", "bbbbbb"}, {1}},
        // a line longer than the copy buffer starts a part of its own, where it stays
        {"line longer than the buffer", "a\n" + Long + "\nb\n", bySize(), 4 * Mebi, {"a\n", Long + "\nb\n"}, {}},
        {"rows", "1\n2\n3\n4\n5", rows(2), 0, {"1\n2\n", "3\n4\n", "5"}, {}},
        {"rows ending with the source", "1\n2\n", rows(2), 0, {"1\n2\n"}, {}},
        {"count, nearest line ends", "aaaa\nbb\ncc\ndddd\n", count(3), 0, {"aaaa\n", "bb\ncc\n", "dddd\n"}, {}},
        {"count, fewer lines than parts", "abc\n", count(3), 0, {"abc\n"}, {}},
        {"csv rows", "h1,h2\n1,2\n3,4\n5,6\n", rows(2, true), 0, {"h1,h2\n1,2\n3,4\n", "h1,h2\n5,6\n"}, {}},
        {"csv quotes",
         "h\n\"a\nb\"\n\"c,\"\"d\"\"\"\ne\n",
         rows(1, true),
         0,
         {"h\n\"a\nb\"\n", "h\n\"c,\"\"d\"\"\"\n", "h\ne\n"},
         {}},
        {"csv by size", "h\n1\n22\n333\n", csvBySize(), 5, {"h\n1\n", "h\n22\n", "h\n333\n"}, {2}},
        {"csv bom in every part", Bom + "h\n1\n2\n", rows(1, true), 0, {Bom + "h\n1\n", Bom + "h\n2\n"}, {}},
        {"csv semicolon", "a;b\n1;\"x\ny\"\n2;z\n", rows(1, true, ';'), 0, {"a;b\n1;\"x\ny\"\n", "a;b\n2;z\n"}, {}},
        {"csv header alone", "h1,h2\n", rows(5, true), 0, {"h1,h2\n"}, {}},
    };
}

// Keeps the first part whole and drops `header` leading bytes from each later one. For "csv rows"
// that is the 6-byte "h1,h2\n".
std::string joined(const std::vector<std::string>& parts, std::size_t header) {
    std::string whole;
    for (std::size_t i = 0; i < parts.size(); ++i)
        whole += i == 0 ? parts[i] : parts[i].substr(header);
    return whole;
}

// Splits `text` written to a file, or handed over through a pipe when `fromPipe`.
SplitResult splitText(const TempDir& dir, const LineCase& c, bool fromPipe, ScriptedHost& host) {
    const std::string name = c.cutting.csv ? "data.csv" : "log.txt";
    writeFile(dir / name, c.text);
    // Cases split by rows or count have partSize 0 and pass 1 as the size instead.
    SplitRequest request = splitRequest(dir / name, dir / "out", c.partSize > 0 ? c.partSize : 1, std::nullopt);
    request.lines = c.cutting;
    request.checksums = true;
    if (!fromPipe)
        return splitFile(request, host);
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    // Closing the write end is what lets the split see the end of input.
    std::thread feeder([&] {
        EXPECT_TRUE(writeAll(ends[1], c.text.data(), static_cast<std::int64_t>(c.text.size())) == 0);
        ::close(ends[1]);
    });
    // A descriptor carries no name, so originalName supplies the one used for parts and the
    // checksum file.
    request.sourceDescriptor = ends[0];
    request.originalName = name;
    const SplitResult result = splitFile(request, host);
    // The feeder is joined before the read end is closed, so its writes never hit a closed pipe.
    feeder.join();
    ::close(ends[0]);
    return result;
}

TEST(LineSplit, PartsEndAtLineEndsAndGoBackTogether) {
    for (const LineCase& c : lineCases()) {
        for (const bool fromPipe : {false, true}) {
            // A pipe that holds nothing is refused before anything is written, as in every split.
            if (fromPipe && (c.text.empty() || c.cutting.partCount > 0))
                continue;
            SCOPED_TRACE(std::string(c.label) + (fromPipe ? " (pipe)" : ""));
            TempDir dir;
            std::filesystem::create_directory(dir / "out");
            ScriptedHost host;
            const SplitResult result = splitText(dir, c, fromPipe, host);
            ASSERT_EQ(result.outcome, OperationOutcome::Completed);
            std::vector<std::string> parts;
            for (const std::string& part : result.partNames)
                parts.push_back(readFile(dir / "out/" + part));
            EXPECT_EQ(parts, c.parts);
            std::vector<std::string> oversize;
            for (const std::size_t index : c.oversize)
                oversize.push_back(result.partNames[index]);
            EXPECT_EQ(result.oversizeParts, oversize);
            // For plain text this must be 0, or joined would cut bytes and the comparison would
            // fail.
            const std::size_t header = static_cast<std::size_t>(result.csvHeaderBytes);
            EXPECT_TRUE(sameBytes(joined(parts, header), c.text));
            // The progress counter must end one above the source size, so an empty source leaves
            // it at 1.
            EXPECT_EQ(host.counter, static_cast<std::int64_t>(c.text.size()) + 1);
            // The checksum file holds each part's own digest and the source's.
            const std::string sums = readFile(dir / "out/" + (c.cutting.csv ? "data.csv" : "log.txt") + ".sha256");
            for (std::size_t i = 0; i < parts.size(); ++i)
                EXPECT_NE(sums.find(sha256Of(parts[i]) + "  " + result.partNames[i]), std::string::npos);
            EXPECT_NE(sums.find(sha256Of(c.text)), std::string::npos);
        }
    }
}

// Two one-row parts come out as "data-001.csv" and "data-002.csv", keeping the .csv ending. Each
// repeats the 2-byte header "h\n", which csvHeaderBytes reports.
TEST(LineSplit, CsvPartsAreNamedToOpenByADoubleClick) {
    TempDir dir;
    writeFile(dir / "data.csv", "h\n1\n2\n");
    SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), 1, RejoinBatchOptions{});
    request.lines = rows(1, true);
    request.script = RejoinScriptOptions{};
    ScriptedHost host;
    const SplitResult result = splitFile(request, host);
    ASSERT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(result.partNames, (std::vector<std::string>{"data-001.csv", "data-002.csv"}));
    EXPECT_EQ(result.csvHeaderBytes, 2);
    // cmd cannot leave out the repeated headers: no batch file for such a set.
    EXPECT_FALSE(exists(dir / "data.csv.bat"));
}

TEST(LineSplit, SizeThatCannotHoldTheHeaderAndARecordIsRefusedBeforeWriting) {
    struct Refusal {
        const char* text;
        std::int64_t partSize;
    };
    // The first header alone is 14 bytes. In the second, header plus first record ("h\n12345\n")
    // is 8 bytes. Both exceed the size of 6, so both are refused.
    for (const Refusal& c : {Refusal{"header,longer\n1\n", 6}, Refusal{"h\n12345\n6\n", 6}}) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        writeFile(dir / "data.csv", c.text);
        SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), c.partSize, std::nullopt);
        request.lines = csvBySize();
        ScriptedHost host;
        const SplitResult result = splitFile(request, host);
        EXPECT_EQ(result.outcome, OperationOutcome::Refused);
        EXPECT_EQ(result.lineRefusal, LineSplitRefusal::SizeBelowFirstRecord);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.csv"});
    }
}

// The recovery set of parts at line ends is made from the parts once they are written: a stop, or
// a part changed before it is read again, leaves no recovery file; otherwise lost parts come back.
TEST(LineSplit, RecoveryFilesAreMadeFromThePartsOnceWritten) {
    // Acts as soon as the split reports a file ending in ".par2", that is, when recovery output
    // begins.
    struct AtRecovery : ScriptedHost {
        std::function<void()> action;
        void currentFile(const std::string& text) override {
            ScriptedHost::currentFile(text);
            if (text.ends_with(".par2") && action)
                action();
        }
    };
    enum class Then { Nothing, Stop, ChangeAPart };
    struct Case {
        const char* label;
        Then then;
        OperationOutcome outcome;
    };
    std::string text;
    // Lines of 0 to 150 'y' bytes of varying length make 2000-byte parts end at different line
    // ends. The test then requires at least five parts.
    for (int line = 0; line < 300; ++line)
        text += std::to_string(line) + std::string(static_cast<std::size_t>(line * 37 % 151), 'y') + "\n";
    for (const Case& c : {Case{"complete", Then::Nothing, OperationOutcome::Completed},
                          Case{"stopped", Then::Stop, OperationOutcome::Stopped},
                          Case{"a part changed", Then::ChangeAPart, OperationOutcome::Failed}}) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        writeFile(dir / "log.txt", text);
        SplitRequest request = splitRequest(dir / "log.txt", dir.path().string(), 2000, std::nullopt);
        request.lines = bySize();
        request.recoveryParts = 2;
        AtRecovery host;
        host.action = [&] {
            if (c.then == Then::Stop)
                host.stopOnCall = host.stopCalls + 1;
            if (c.then == Then::ChangeAPart)
                writeFile(dir / "log.txt.002", "changed\n");
        };
        const SplitResult result = splitFile(request, host);
        ASSERT_EQ(result.outcome, c.outcome);
        std::vector<std::string> recovery;
        for (const std::string& name : namesIn(dir.path())) {
            if (name.find("par2") != std::string::npos)
                recovery.push_back(name);
        }
        if (c.then == Then::ChangeAPart) {
            EXPECT_EQ(result.error.kind, OperationError::Kind::WrittenPartDiffers);
        }
        if (c.then != Then::Nothing) {
            // A stop or a changed part must leave no recovery file in the folder at all.
            EXPECT_EQ(recovery, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(recovery, result.recoveryFilesWritten);
        ASSERT_GE(result.partNames.size(), 5u);
        const std::string second = readFile(dir / result.partNames[1]);
        const std::string last = readFile(dir / result.partNames.back());
        // Two recovery parts were asked for, so deleting the second and last parts must still let
        // repairSet restore both with their exact bytes.
        std::filesystem::remove(dir / result.partNames[1]);
        std::filesystem::remove(dir / result.partNames.back());
        EXPECT_EQ(repairSet(dir.path().string(), "log.txt").status, SetRepair::Status::Repaired);
        EXPECT_EQ(readFile(dir / result.partNames[1]), second);
        EXPECT_EQ(readFile(dir / result.partNames.back()), last);
    }
}

} // namespace
