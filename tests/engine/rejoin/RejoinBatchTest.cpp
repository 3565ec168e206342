/*
 * Tests the generator of Windows rejoin batch files by building the expected batch text line by
 * line and comparing it with the generated bytes, plus targeted checks on parts of it. The
 * expected layout is a header, guards that stop before anything changes, failure labels that fall
 * through to one another, copy commands grouped by ten, an optional checksum check and rename, and
 * optional deletions. runBatch interprets the rejoin commands over an in-memory file map, so a
 * batch for 10001 parts is shown to rebuild the file, and each failure path is shown to delete
 * only what the run wrote. Further tests cover doubled percent signs, code page 850 bytes and the
 * refusal of names unsafe in a batch file.
 */
#include "engine/rejoin/RejoinBatch.h"
#include "engine/naming/PartNaming.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// Quotes without escaping anything, as the generated batch lines do.
std::string inQuotes(const std::string& name) {
    return '"' + name + '"';
}

// Part names for parts 1 to `count`, each the source name plus PartExtension(n); the commands
// tests show part 2 of "data.bin" as "data.bin.002".
std::vector<std::string> partNamesOf(const std::string& source, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back(source + PartExtension(n));
    return names;
}

// Separates lines with CRLF and adds none after the last, so a whole batch ends on its last
// command; the ends_with checks rely on this.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

// Quotes names[from, to) and joins them with `separator`: part names with "+" and temporary files
// with " + ", as the generated copy lines do.
std::string plusJoined(const std::vector<std::string>& names, std::size_t from, std::size_t to,
                       const std::string& separator) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += (i == from ? "" : separator) + inQuotes(names[i]);
    return text;
}

// The lines after a copy into `target` that end the batch when it failed, in English.
std::vector<std::string> copyCheck(std::size_t step, std::size_t steps, const std::string& target,
                                   const std::string& failureLabel) {
    // The step count is the number of copies, so with groups it is one per group plus the final
    // join.
    return {"if errorlevel 1 echo Step " + std::to_string(step) + " of " + std::to_string(steps) +
                " failed: " + inQuotes(target) + " could not be written completely.",
            "if errorlevel 1 goto " + failureLabel};
}

void appendPartDeletion(std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    lines.push_back("");
    for (const std::string& part : parts)
        lines.push_back("del " + inQuotes(part));
}

// The rejoin command lines, written out the way a reader of the batch file sees them: groups of
// ten into 1.tmp, 2.tmp ..., their copy into `source` (the rebuilt file's temporary name when the
// batch checks it), their deletion last to first; with `lastFailure`, each copy followed by the
// check of its result, the last one going to that label.
std::vector<std::string> expectedCommandLines(const std::vector<std::string>& parts, const std::string& source,
                                              bool deleteParts, const std::string& lastFailure = {}) {
    // An empty `lastFailure` means an unchecked batch, and then no check lines follow any copy.
    const bool checked = !lastFailure.empty();
    std::vector<std::string> lines;
    // No groups at 10 parts or fewer, since a single copy joins them; otherwise ceil(n / 10). For
    // example, 25 parts give (25 + 9) / 10 = 3 groups, so 3 temporaries and 4 steps.
    const std::size_t groups = parts.size() <= 10 ? 0 : (parts.size() + 9) / 10;
    // Only the final copy uses this; its failure goes to `lastFailure`, while group copies jump to
    // their own labels below.
    const auto check = [&](std::size_t step, const std::string& target) {
        if (checked)
            for (const std::string& line : copyCheck(step, groups + 1, target, lastFailure))
                lines.push_back(line);
    };
    if (parts.size() <= 10) {
        lines.push_back("copy /b " + plusJoined(parts, 0, parts.size(), "+") + " " + inQuotes(source));
        check(1, source);
    } else {
        std::vector<std::string> temps;
        for (std::size_t from = 0; from < parts.size(); from += 10) {
            temps.push_back(std::to_string(temps.size() + 1) + ".tmp");
            lines.push_back("copy /b " + plusJoined(parts, from, std::min(from + 10, parts.size()), "+") + " " +
                            inQuotes(temps.back()));
            // Group k's failure goes to parcelon_failed_k, which deletes k.tmp and falls through
            // to the lower labels. A failure at group 2 therefore removes 2.tmp and then 1.tmp,
            // never a temporary not yet written.
            if (checked)
                for (const std::string& line : copyCheck(temps.size(), groups + 1, temps.back(),
                                                         "parcelon_failed_" + std::to_string(temps.size())))
                    lines.push_back(line);
        }
        lines.push_back("");
        lines.push_back("copy /b " + plusJoined(temps, 0, temps.size(), " + ") + " " + inQuotes(source));
        check(groups + 1, source);
        lines.push_back("");
        // Temporaries are deleted only after the final join, in reverse order of creation.
        for (auto temp = temps.rbegin(); temp != temps.rend(); ++temp)
            lines.push_back("del " + inQuotes(*temp));
    }
    // Parts are deleted here only in an unchecked batch; expectedBatchLines passes false when
    // checking and deletes them after the rename instead.
    if (deleteParts)
        appendPartDeletion(lines, parts);
    return lines;
}

// The web address and e-mail must match the two header echo lines hard-coded in
// expectedBatchLines.
RejoinBatchTexts englishTexts() {
    return defaultRejoinBatchTexts(Language::English, "https://www.brimvale.example/en/", "support@brimvale.example");
}

// After the copies of a checking batch: the rebuilt file compared with the checksum file by
// certutil, then renamed to `source`.
std::vector<std::string> expectedRebuiltCheck(const std::string& source) {
    // A missing checksum file skips straight to the rename. The expected hash is the first token
    // of NAME.sha256, and the actual one is the first line certutil prints after its header
    // (skip=1). If certutil yields nothing, the file is renamed unchecked. Spaces are stripped
    // from the actual value, and the comparison ignores case (/i). A mismatch goes to
    // parcelon_failed_rebuilt, which deletes NAME.tmp. The rename is refused when NAME is an
    // existing folder (the "\*" test) or when move fails.
    const std::string sums = inQuotes(source + ".sha256");
    const std::string rebuilt = inQuotes(source + ".tmp");
    const std::string cannotRename = "echo The rebuilt file could not be renamed to: " + inQuotes(source);
    return {
        "",
        "if not exist " + sums + " goto parcelon_rename",
        "echo Checking the rebuilt file with " + sums,
        "set \"parcelon_expected=\"",
        "for /f \"usebackq tokens=1\" %%a in (" + sums + ") do set \"parcelon_expected=%%a\"",
        "set \"parcelon_rebuilt=" + source + ".tmp\"",
        "set \"parcelon_actual=\"",
        "for /f \"skip=1 delims=\" %%a in ('certutil -hashfile \"%%parcelon_rebuilt%%\" SHA256 2^>nul') do if not "
        "defined parcelon_actual set \"parcelon_actual=%%a\"",
        "if not defined parcelon_actual goto parcelon_unchecked",
        "set \"parcelon_actual=%parcelon_actual: =%\"",
        "setlocal EnableDelayedExpansion",
        "if /i \"!parcelon_actual!\"==\"!parcelon_expected!\" (endlocal & goto parcelon_matched)",
        "endlocal",
        "echo The rebuilt file does not match its checksum; it was discarded: " + sums,
        "goto parcelon_failed_rebuilt",
        ":parcelon_unchecked",
        "echo certutil was not found; the rebuilt file is not checked.",
        "goto parcelon_rename",
        ":parcelon_matched",
        "echo Checksum correct.",
        ":parcelon_rename",
        "if exist " + inQuotes(source + "\\*") + " " + cannotRename,
        "if exist " + inQuotes(source + "\\*") + " goto parcelon_failed_rebuilt",
        "move /y " + rebuilt + " " + inQuotes(source) + " >nul",
        "if errorlevel 1 " + cannotRename,
        "if errorlevel 1 goto parcelon_failed_rebuilt",
    };
}

// The whole batch; `checkRebuilt` as in RejoinBatchOptions.
std::vector<std::string> expectedBatchLines(const std::vector<std::string>& parts, const std::string& source,
                                            bool deleteParts, bool deleteItself, bool checkRebuilt) {
    const std::string dashes = "echo --------------------------------";
    std::vector<std::string> lines = {"echo off",
                                      "cls",
                                      dashes,
                                      "echo --  Brimvale Parcelon 1.4 --",
                                      dashes,
                                      "echo.",
                                      "echo WEB   : https://www.brimvale.example/en/",
                                      "echo E-Mail : support@brimvale.example",
                                      "echo.",
                                      "echo.",
                                      "echo      Hit any key to merge",
                                      "echo            the files",
                                      "echo",
                                      "echo.",
                                      "echo.",
                                      "pause",
                                      "",
                                      ""};
    // Same group count as in expectedCommandLines: 0 for up to 10 parts, otherwise ceil(n / 10).
    const std::size_t groups = parts.size() <= 10 ? 0 : (parts.size() + 9) / 10;
    std::vector<std::string> temporaries;
    // Only a checking batch guards its temporaries, 1.tmp to k.tmp and NAME.tmp. If any of them
    // exists, the batch stops before writing, so a user's file with that name is not overwritten.
    if (checkRebuilt) {
        for (std::size_t temp = 1; temp <= groups; ++temp)
            temporaries.push_back(std::to_string(temp) + ".tmp");
        temporaries.push_back(source + ".tmp");
    }
    // The guards jump at the first problem; the report under parcelon_missing then lists every
    // missing part and every clashing temporary before stopping with nothing changed.
    for (const std::string& part : parts)
        lines.push_back("if not exist " + inQuotes(part) + " goto parcelon_missing");
    for (const std::string& temp : temporaries)
        lines.push_back("if exist " + inQuotes(temp) + " goto parcelon_missing");
    lines.push_back("goto parcelon_rejoin");
    lines.push_back(":parcelon_missing");
    for (const std::string& part : parts)
        lines.push_back("if not exist " + inQuotes(part) + " echo Part file not found: " + inQuotes(part));
    for (const std::string& temp : temporaries)
        lines.push_back("if exist " + inQuotes(temp) +
                        " echo A file has the name of a temporary file and is not overwritten: " + inQuotes(temp));
    lines.push_back("echo Nothing was merged and nothing was deleted.");
    lines.push_back("pause");
    lines.push_back("goto :eof");
    // parcelon_failed_rebuilt deletes NAME.tmp and then falls through the group labels and
    // parcelon_failed_0. Their "if exist" guards make that harmless once the temporaries are
    // already gone.
    if (checkRebuilt) {
        lines.push_back(":parcelon_failed_rebuilt");
        lines.push_back("if exist " + inQuotes(source + ".tmp") + " del " + inQuotes(source + ".tmp"));
    }
    // With zero groups the loop never runs, since temp starts at 0 and 0 >= 1 fails, so only
    // parcelon_failed_0 is emitted.
    for (std::size_t temp = groups; temp >= 1; --temp) {
        lines.push_back(":parcelon_failed_" + std::to_string(temp));
        lines.push_back("if exist \"" + std::to_string(temp) + ".tmp\" del \"" + std::to_string(temp) + ".tmp\"");
    }
    lines.push_back(":parcelon_failed_0");
    lines.push_back("echo No part was deleted, nor this batch file.");
    lines.push_back("pause");
    lines.push_back("goto :eof");
    lines.push_back(":parcelon_rejoin");
    // Unchecked, the final copy's failure goes to the highest group label. For example, 25 parts
    // give parcelon_failed_3, which clears all three temporaries, and 10 or fewer give
    // parcelon_failed_0, as SelfDeletionAfterLastCopy shows.
    const std::string lastFailure =
        checkRebuilt ? "parcelon_failed_rebuilt" : "parcelon_failed_" + std::to_string(groups);
    // A checking batch writes NAME.tmp, so the real name appears only through the move after the
    // check.
    for (const std::string& line : expectedCommandLines(parts, checkRebuilt ? source + ".tmp" : source,
                                                        deleteParts && !checkRebuilt, lastFailure))
        lines.push_back(line);
    if (checkRebuilt) {
        for (const std::string& line : expectedRebuiltCheck(source))
            lines.push_back(line);
        if (deleteParts)
            appendPartDeletion(lines, parts);
    }
    // Self-deletion is always the very last line, after any part deletion.
    if (deleteItself)
        lines.push_back("del " + inQuotes(source + ".bat"));
    return lines;
}

// The counts sit on both sides of each ten-part boundary (10/11, 20/21) and include a partial last
// group (25). With 2 × 2 × 2 option combinations, this compares 48 whole batches.
TEST(RejoinBatch, WholeFileForEveryPartCountAndOptionCombination) {
    for (const int count : {3, 10, 11, 20, 21, 25}) {
        for (const bool deleteParts : {false, true}) {
            for (const bool deleteItself : {false, true}) {
                for (const bool checkRebuilt : {false, true}) {
                    SCOPED_TRACE(std::to_string(count) + " parts, delete parts " + std::to_string(deleteParts) +
                                 ", delete itself " + std::to_string(deleteItself) + ", check " +
                                 std::to_string(checkRebuilt));
                    const std::vector<std::string> parts = partNamesOf("data.bin", count);
                    const RejoinBatchText text =
                        rejoinBatchText({deleteParts, deleteItself, englishTexts(), checkRebuilt}, parts, "data.bin");
                    // An empty unsafeName marks a name that was accepted.
                    EXPECT_EQ(text.unsafeName, "");
                    EXPECT_EQ(text.bytes, joinedLines(expectedBatchLines(parts, "data.bin", deleteParts, deleteItself,
                                                                         checkRebuilt)));
                }
            }
        }
    }
}

TEST(RejoinBatch, CommandsOfThreePartsWithBothDeletions) {
    // BuildRejoinCommands alone carries no errorlevel checks. Its text starts with a line break,
    // and the part deletions follow a blank line.
    EXPECT_EQ(BuildRejoinCommands(10, partNamesOf("movie.avi", 3), "movie.avi", true),
              "\r\n"
              "copy /b \"movie.avi.001\"+\"movie.avi.002\"+\"movie.avi.003\" \"movie.avi\"\r\n"
              "\r\n"
              "del \"movie.avi.001\"\r\n"
              "del \"movie.avi.002\"\r\n"
              "del \"movie.avi.003\"");
}

TEST(RejoinBatch, CommandsOfTwentyFivePartsUseThreeIntermediateFiles) {
    std::string firstGroup;
    for (int n = 1; n <= 10; ++n) {
        if (n > 1)
            firstGroup += '+';
        firstGroup += inQuotes("data.bin" + PartExtension(n));
    }
    // 25 parts: parts 1 to 10 go into 1.tmp, 11 to 20 into 2.tmp and the last five into 3.tmp.
    const std::string commands = BuildRejoinCommands(10, partNamesOf("data.bin", 25), "data.bin", false);

    EXPECT_TRUE(commands.starts_with("\r\ncopy /b " + firstGroup + " \"1.tmp\"\r\n")) << commands;
    EXPECT_TRUE(commands.ends_with("\r\n"
                                   "copy /b \"data.bin.021\"+\"data.bin.022\"+\"data.bin.023\"+\"data.bin.024\"+"
                                   "\"data.bin.025\" \"3.tmp\"\r\n"
                                   "\r\n"
                                   "copy /b \"1.tmp\" + \"2.tmp\" + \"3.tmp\" \"data.bin\"\r\n"
                                   "\r\n"
                                   "del \"3.tmp\"\r\n"
                                   "del \"2.tmp\"\r\n"
                                   "del \"1.tmp\""))
        << commands;
}

TEST(RejoinBatch, TempFileNames) {
    EXPECT_EQ(TempFileName(1), "1.tmp");
    EXPECT_EQ(TempFileName(12), "12.tmp");
}

TEST(RejoinBatch, SelfDeletionAfterLastCopy) {
    const std::vector<std::string> parts = partNamesOf("my movie.avi", 2);
    const RejoinBatchText unchecked = rejoinBatchText({false, true, englishTexts(), false}, parts, "my movie.avi");
    EXPECT_TRUE(unchecked.bytes.ends_with("\r\n:parcelon_rejoin\r\n"
                                          "copy /b \"my movie.avi.001\"+\"my movie.avi.002\" \"my movie.avi\"\r\n"
                                          "if errorlevel 1 echo Step 1 of 1 failed: \"my movie.avi\" could not be "
                                          "written completely.\r\n"
                                          "if errorlevel 1 goto parcelon_failed_0\r\n"
                                          "del \"my movie.avi.bat\""))
        << unchecked.bytes;
    // A checking batch deletes itself only after the rebuilt file took the original's name.
    const RejoinBatchText checked = rejoinBatchText({false, true, englishTexts()}, parts, "my movie.avi");
    EXPECT_TRUE(checked.bytes.ends_with("\r\nmove /y \"my movie.avi.tmp\" \"my movie.avi\" >nul\r\n"
                                        "if errorlevel 1 echo The rebuilt file could not be renamed to: \"my "
                                        "movie.avi\"\r\n"
                                        "if errorlevel 1 goto parcelon_failed_rebuilt\r\n"
                                        "del \"my movie.avi.bat\""))
        << checked.bytes;
}

TEST(RejoinBatch, PercentIsDoubledSoThatCmdKeepsIt) {
    // The ending checks cover both delete options and the self-deletion, each with the name's
    // percent sign doubled.
    const RejoinBatchText text = rejoinBatchText({true, true, englishTexts()}, partNamesOf("100%.txt", 1), "100%.txt");
    EXPECT_NE(text.bytes.find("copy /b \"100%%.txt.001\" \"100%%.txt.tmp\""), std::string::npos);
    EXPECT_NE(text.bytes.find("move /y \"100%%.txt.tmp\" \"100%%.txt\""), std::string::npos);
    EXPECT_NE(text.bytes.find("set \"parcelon_rebuilt=100%%.txt.tmp\""), std::string::npos);
    EXPECT_NE(text.bytes.find("if not exist \"100%%.txt.001\" goto"), std::string::npos);
    EXPECT_NE(text.bytes.find("del \"100%%.txt.001\""), std::string::npos);
    EXPECT_TRUE(text.bytes.ends_with("del \"100%%.txt.bat\""));
    // "100%%.txt" does not contain "100%.txt" as a substring, so this search finds only a percent
    // sign left undoubled.
    EXPECT_EQ(text.bytes.find("100%.txt"), std::string::npos);
}

// cmd reads a batch file in the console's code page: 850 on German and Western European Windows.
TEST(RejoinBatch, WritesCodePage850) {
    const RejoinBatchTexts german =
        defaultRejoinBatchTexts(Language::German, "https://www.brimvale.example/de/", "support@brimvale.example");
    const std::string name = "Grüße é Ä.avi";
    // One part with German texts and a name of non-ASCII letters; the expected bytes below are the
    // code page 850 forms of the texts and the name.
    const RejoinBatchText text = rejoinBatchText({true, true, german}, partNamesOf(name, 1), name);
    EXPECT_NE(text.bytes.find("echo    Dr\x81"
                              "cken Sie eine Taste, um\r\n"),
              std::string::npos);
    EXPECT_NE(text.bytes.find("echo WEB    : https://www.brimvale.example/de/\r\n"), std::string::npos);
    EXPECT_NE(text.bytes.find("copy /b \"Gr\x81\xE1"
                              "e \x82 \x8E.avi.001\" \"Gr\x81\xE1"
                              "e \x82 \x8E.avi.tmp\""),
              std::string::npos);
    EXPECT_NE(text.bytes.find("echo Pr\x81"
                              "fsumme stimmt."),
              std::string::npos);
    EXPECT_NE(text.bytes.find("echo Es wurde nichts zusammengesetzt und nichts gel\x94scht."), std::string::npos);
    EXPECT_EQ(text.bytes.find("\xC3"), std::string::npos); // no UTF-8 left
}

TEST(RejoinBatch, RefusesNamesThatCannotStandInABatchFile) {
    // Each case pairs a name with the reason it must be refused. Backslashes and wildcards are
    // refused too, along with quotes, control characters and characters outside the code page.
    const std::vector<std::pair<std::string, UnsafeNameReason>> unsafe = {
        {"say \"hi\"", UnsafeNameReason::QuotationMark},
        {"line\nbreak", UnsafeNameReason::ControlCharacter},
        {"tab\there", UnsafeNameReason::ControlCharacter},
        {"del\x7f", UnsafeNameReason::ControlCharacter},
        {"日本.txt", UnsafeNameReason::CodePage},
        {"price €.txt", UnsafeNameReason::CodePage}, // in Windows-1252, not in code page 850
        {"bad\xFFutf8", UnsafeNameReason::CodePage},
        {"any*.txt", UnsafeNameReason::Wildcard},
        {"what?.txt", UnsafeNameReason::Wildcard},
        {"back\\slash.txt", UnsafeNameReason::Backslash},
    };
    for (const auto& [name, reason] : unsafe) {
        SCOPED_TRACE(name);
        // A refusal reports the offending name and reason and produces no batch bytes at all.
        const RejoinBatchText text = rejoinBatchText({true, true, englishTexts()}, partNamesOf(name, 2), name);
        EXPECT_EQ(text.unsafeName, name);
        EXPECT_EQ(text.unsafeReason, reason);
        EXPECT_EQ(text.bytes, "");
    }
    // A safe source whose part list holds an unsafe name (the caller's list) is refused too.
    const RejoinBatchText mixed = rejoinBatchText({true, true, englishTexts()}, {"a.001", "b\".002"}, "a");
    EXPECT_EQ(mixed.unsafeName, "b\".002");
    EXPECT_EQ(mixed.unsafeReason, UnsafeNameReason::QuotationMark);
}

// Always keeps the text after the last CRLF, so a batch without a final line break still yields
// its last command; empty text gives one empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The quoted names of a line, in order, with cmd's "%%" read as "%".
std::vector<std::string> quotedNames(const std::string& line) {
    std::vector<std::string> names;
    // Assumes quotes come in pairs; each pass takes one quoted name and resumes after its closing
    // quote.
    for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
        const std::size_t close = line.find('"', open + 1);
        std::string name = line.substr(open + 1, close - open - 1);
        // Erasing one '%' and stepping past the other turns each "%%" into "%", so names match the
        // plain map keys.
        for (std::size_t at = 0; (at = name.find("%%", at)) != std::string::npos; ++at)
            name.erase(at, 1);
        names.push_back(name);
        open = close + 1;
    }
    return names;
}

// Runs the commands after ":parcelon_rejoin" on `files` the way cmd does when every copy
// succeeds and there is no checksum file. At each copy and at the rename it also follows the
// failure path its check jumps to, which must delete nothing but files this run wrote, and end
// the batch.
void runBatch(const std::vector<std::string>& lines, std::map<std::string, std::string>& files) {
    // A label is found by exact line match, as cmd's goto would find it.
    const auto labelLine = [&](const std::string& label) { return std::find(lines.begin(), lines.end(), ':' + label); };
    auto line = labelLine("parcelon_rejoin");
    ASSERT_NE(line, lines.end());
    // Every file this run created, so failure paths can be checked against it.
    std::set<std::string> written;
    // Requires the two lines after a copy or move to be its errorlevel echo and goto. Every line
    // with " del " between the target label and the next "goto :eof" must delete a file already in
    // `written`. The current copy's target is inserted before this call, so its own cleanup
    // counts.
    const auto followFailure = [&](std::vector<std::string>::const_iterator at) {
        ASSERT_TRUE(at + 2 < lines.end());
        ASSERT_TRUE(at[1].starts_with("if errorlevel 1 echo ")) << *at;
        const std::string jump = "if errorlevel 1 goto ";
        ASSERT_TRUE(at[2].starts_with(jump)) << *at;
        auto failure = labelLine(at[2].substr(jump.size()));
        ASSERT_NE(failure, lines.end()) << at[2];
        for (; *failure != "goto :eof"; ++failure) {
            if (failure->find(" del ") != std::string::npos) {
                EXPECT_TRUE(written.contains(quotedNames(*failure).back())) << *failure;
            }
        }
    };
    for (++line; line != lines.end(); ++line) {
        const std::vector<std::string> names = quotedNames(*line);
        // Every quoted name but the last is read in order and concatenated; the last is the
        // target. The two check lines are then skipped, since the simulated copy succeeds.
        if (line->starts_with("copy /b ")) {
            std::string joined;
            for (std::size_t i = 0; i + 1 < names.size(); ++i) {
                ASSERT_TRUE(files.contains(names[i])) << "copy reads a missing " << names[i];
                joined += files[names[i]];
            }
            files[names.back()] = joined;
            written.insert(names.back());
            followFailure(line);
            line += 2;
        } else if (line->starts_with("move /y ")) {
            ASSERT_TRUE(files.contains(names[0])) << "moves a missing " << names[0];
            files[names[1]] = files[names[0]];
            files.erase(names[0]);
            followFailure(line);
            line += 2;
        } else if (line->starts_with("if not exist ") && line->find(" goto ") != std::string::npos) {
            ASSERT_FALSE(files.contains(names.front())) << "a checksum file in this run: " << *line;
            line = labelLine(line->substr(line->find(" goto ") + 6));
            ASSERT_NE(line, lines.end());
        } else if (line->starts_with("if exist ")) {
            ASSERT_FALSE(files.contains(names.front())) << *line;
        } else if (line->starts_with("del ")) {
            // Each del must remove exactly one present file, so a double or misplaced deletion
            // fails.
            ASSERT_EQ(files.erase(names.front()), 1u) << "deletes a missing " << names.front();
        } else {
            // Any other command, such as echo, set or for, means the batch left the path this run
            // should take.
            ASSERT_TRUE(line->empty() || line->starts_with(':')) << "unexpected command: " << *line;
        }
    }
}

TEST(RejoinBatch, TenThousandLongNamesRebuildWithinCmdsLineLimit) {
    // Each name has 200 letters and a percent sign, so escaping lengthens it; the test holds
    // whatever copy layout the generator chooses for 10001 parts.
    const std::string source = std::string(200, 'x') + " 100%.bin";
    const std::vector<std::string> parts = partNamesOf(source, 10001);
    const RejoinBatchText text = rejoinBatchText({true, true, englishTexts()}, parts, source);
    ASSERT_EQ(text.unsafeName, "");
    const std::vector<std::string> lines = linesOf(text.bytes);
    // Every line, the copies included, must fit cmd's line limit.
    for (const std::string& line : lines)
        ASSERT_LE(line.size(), MaxBatchLineLength) << line.substr(0, 80);

    // The batch itself is present so its self-deletion can succeed.
    std::map<std::string, std::string> files = {{source + ".bat", "batch"}};
    std::string original;
    for (const std::string& part : parts) {
        // Each part holds its own extension and a ';', so the rebuilt content shows both the order
        // of the parts and whether any is missing.
        files[part] = part.substr(source.size()) + ';';
        original += files[part];
    }
    runBatch(lines, files);
    // Only the rebuilt file may remain: parts, temporaries and the batch are all gone.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{source, original}}));
}

} // namespace
