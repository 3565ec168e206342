/*
 * Runs split, join and repair end to end: a scrambled 200123-byte source is split into six parts
 * with PAR2 recovery files, parts are damaged, deleted or grown, and both the external par2 tool
 * and the engine's own readRecoverySet, checkRecoverySet, repairRecoverySet, repairSet and
 * joinFiles are made to restore the original bytes or say why they cannot. The fixture owns a
 * source folder and a parts folder; each test or loop case calls split to write a fresh set,
 * inflicts its loss, runs one repair path, and then resets by splitting again and deleting
 * leftovers such as *.damaged copies. Tests that call par2 go through the shell.
 */
#include "engine/EngineTestSupport.h"

#include "engine/join/JoinFiles.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RecoveryRepair.h"
#include "engine/recovery/SetRepair.h"
#include "engine/split/SplitFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr std::int64_t PartSize = 40000;
// 5 * 40000 + 123 = 200123 bytes: five full parts and a sixth of 123 bytes.
constexpr std::int64_t SourceSize = 5 * PartSize + 123; // six parts, the last short and odd

// Runs a shell command in `folder`, its output thrown away: the exit status.
int runIn(const TempDir& folder, const std::string& command) {
    // Output and errors go to /dev/null, so that only the exit status is seen.
    const std::string line = "cd '" + folder.path().string() + "' && " + command + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    // Gives -1 when the shell did not exit normally, so it can never match a tool's 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string partName(int number) {
    return "data.bin" + PartExtension(number);
}

// What happens to the parts before a repair: damaged (bytes flipped), deleted, or grown by a byte.
struct Loss {
    std::vector<int> damaged;
    std::vector<int> deleted;
    // Defaults to empty, so two-list initializers such as {{2}, {5}} leave no part grown.
    std::vector<int> grown = {};
};

void inflict(const TempDir& folder, const Loss& loss) {
    for (const int number : loss.damaged) {
        std::string bytes = readFile(folder / partName(number));
        // Every 997th byte from offset 100 is inverted: 41 bytes in a 40000-byte part, and only
        // offset 100 in the 123-byte last part.
        for (std::size_t at = 100; at < bytes.size(); at += 997)
            bytes[at] = static_cast<char>(~bytes[at]);
        writeFile(folder / partName(number), bytes);
    }
    for (const int number : loss.deleted)
        std::filesystem::remove(folder / partName(number));
    for (const int number : loss.grown)
        writeFile(folder / partName(number), readFile(folder / partName(number)) + "x");
}

// Flips one byte at each of `offsets` in a part.
void flipBytes(const TempDir& folder, int number, const std::vector<std::size_t>& offsets) {
    // Offsets must lie inside the part; the fine-slice test drops those beyond a short part before
    // calling this.
    std::string bytes = readFile(folder / partName(number));
    for (const std::size_t at : offsets)
        bytes[at] = static_cast<char>(~bytes[at]);
    writeFile(folder / partName(number), bytes);
}

// Read, check, then repair through the engine, expecting the set to be found and complete and each
// step to return 0, with failedPath naming the file when one does not. The repair still runs if an
// expectation fails.
RecoveryRepair ourRepair(const TempDir& folder) {
    RecoverySet set;
    bool found = false;
    std::string failedPath;
    EXPECT_EQ(readRecoverySet(folder.path().string(), "data.bin", set, found, failedPath), 0) << failedPath;
    EXPECT_TRUE(found);
    EXPECT_TRUE(set.complete());
    RecoveryCheck check;
    EXPECT_EQ(checkRecoverySet(folder.path().string(), set, check, failedPath), 0) << failedPath;
    return repairRecoverySet(folder.path().string(), set, check);
}

class RecoveryFiles : public ::testing::Test {
protected:
    // Splits the source into the folder with `recoveryParts` recovery parts, or `recoveryPercent`
    // of fine slices; the parts' bytes.
    std::vector<std::string> split(std::int64_t recoveryParts, bool checksums = false,
                                   std::int64_t recoveryPercent = 0) {
        SplitRequest request = splitRequest(m_source / "data.bin", m_parts.path().string(), PartSize, std::nullopt);
        request.recoveryParts = recoveryParts;
        request.recoveryPercent = recoveryPercent;
        request.checksums = checksums;
        ScriptedHost host;
        const SplitResult result = splitFile(request, host);
        EXPECT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
        std::vector<std::string> parts;
        // The parts are read back whatever the recovery options; these bytes are the reference for
        // expectPartsAre.
        for (int number = 1; number <= 6; ++number)
            parts.push_back(readFile(m_parts / partName(number)));
        return parts;
    }

    void expectPartsAre(const std::vector<std::string>& parts) {
        for (int number = 1; number <= 6; ++number)
            EXPECT_TRUE(sameBytes(readFile(m_parts / partName(number)), parts[number - 1])) << partName(number);
    }

    TempDir m_source;
    TempDir m_parts;
    // Members initialise in declaration order, so m_source exists before the scrambled source is
    // written into it.
    const std::string m_bytes = writeScrambledFile(m_source / "data.bin", SourceSize);
};

TEST_F(RecoveryFiles, OurSetIsAcceptedByPar2AndNamedAsItNamesVolumes) {
    split(3);
    // With three recovery parts, the volumes are named in par2's style as start and count: one
    // slice, then two.
    EXPECT_EQ(namesIn(m_parts.path()),
              (std::vector<std::string>{"data.bin.001", "data.bin.002", "data.bin.003", "data.bin.004", "data.bin.005",
                                        "data.bin.006", "data.bin.par2", "data.bin.vol00+01.par2",
                                        "data.bin.vol01+02.par2"}));
    // par2 verify must accept the set as written.
    EXPECT_EQ(runIn(m_parts, "par2 verify -q data.bin.par2"), 0);
}

struct LossCase {
    const char* name;
    Loss loss;
    bool repairable;
};

// The cases run in order on one folder, each reset by split(2) afterwards; two recovery parts
// cover two lost parts, and a third loss cannot be covered.
const LossCase LossCases[] = {
    {"damaged", {{2}, {}}, true},
    {"deleted", {{}, {6}}, true},
    {"as many lost as recovery parts", {{4}, {1}}, true},
    {"one more lost", {{4}, {1, 5}}, false},
};

TEST_F(RecoveryFiles, Par2RepairsWhatOurSetCovers) {
    const std::vector<std::string> parts = split(2);
    for (const LossCase& c : LossCases) {
        SCOPED_TRACE(c.name);
        inflict(m_parts, c.loss);
        // par2's exit status is 0 exactly when the case is meant to be repairable.
        EXPECT_EQ(runIn(m_parts, "par2 repair -q data.bin.par2") == 0, c.repairable);
        if (c.repairable)
            expectPartsAre(parts);
        split(2);
        // Clears files left by the repair (*.1 and *.damaged*), so every case starts from the same
        // names.
        runIn(m_parts, "rm -f *.1 *.damaged*");
    }
}

TEST_F(RecoveryFiles, OurRepairRebuildsAndKeepsTheDamagedFile) {
    const std::vector<std::string> parts = split(2);
    for (const LossCase& c : LossCases) {
        SCOPED_TRACE(c.name);
        inflict(m_parts, c.loss);
        // The damaged bytes are saved first, so they can be checked against the kept copy or the
        // untouched part.
        std::vector<std::string> damagedBytes;
        for (const int number : c.loss.damaged)
            damagedBytes.push_back(readFile(m_parts / partName(number)));
        const RecoveryRepair repair = ourRepair(m_parts);
        if (!c.repairable) {
            // Three losses against two recovery parts: one more is needed, and nothing is touched,
            // as the damaged part stays in place and the deleted one stays absent.
            EXPECT_EQ(repair.status, RecoveryRepair::Status::NotEnough);
            EXPECT_EQ(repair.moreNeeded, 1);
            EXPECT_TRUE(sameBytes(readFile(m_parts / partName(c.loss.damaged[0])), damagedBytes[0]));
            EXPECT_FALSE(exists(m_parts / partName(c.loss.deleted[0])));
        } else {
            EXPECT_EQ(repair.status, RecoveryRepair::Status::Repaired);
            expectPartsAre(parts);
            for (std::size_t i = 0; i < c.loss.damaged.size(); ++i)
                EXPECT_TRUE(sameBytes(readFile(m_parts / (partName(c.loss.damaged[i]) + ".damaged")), damagedBytes[i]));
            // Deleted parts count as rebuilt just as damaged ones do.
            EXPECT_EQ(repair.rebuilt.size(), c.loss.damaged.size() + c.loss.deleted.size());
        }
        split(2);
        runIn(m_parts, "rm -f *.damaged*");
    }
}

// A rebuilt part that does not match is blamed on the recovery slice that fails its own checksum.
TEST_F(RecoveryFiles, DamagedRecoveryFileIsNamedAndNothingReplaced) {
    // With one recovery part, that single slice has to rebuild part 2; flipping one bit in its
    // data makes the rebuilt part mismatch.
    split(1);
    inflict(m_parts, {{2}, {}});
    const std::string damaged = readFile(m_parts / partName(2));
    RecoverySet set;
    bool found = false;
    std::string failedPath;
    ASSERT_EQ(readRecoverySet(m_parts.path().string(), "data.bin", set, found, failedPath), 0);
    ASSERT_EQ(set.recoverySlices.size(), 1u);
    const RecoverySet::RecoverySlice& slice = set.recoverySlices[0];
    std::string volume = readFile(slice.path);
    volume[static_cast<std::size_t>(slice.dataOffset) + 100] ^= 1;
    writeFile(slice.path, volume);

    const RecoveryRepair repair = ourRepair(m_parts);
    // The volume is named as the cause, part 2 keeps its damaged bytes, and no .damaged copy is
    // made.
    EXPECT_EQ(repair.status, RecoveryRepair::Status::DamagedRecovery);
    EXPECT_EQ(repair.path, slice.path);
    EXPECT_TRUE(sameBytes(readFile(m_parts / partName(2)), damaged));
    EXPECT_FALSE(exists(m_parts / (partName(2) + ".damaged")));
}

TEST_F(RecoveryFiles, JoinRebuildsThenDeletesOnlyJoinedParts) {
    // checksums adds data.bin.sha256, which the join checks as it copies.
    split(2, true);
    inflict(m_parts, {{2}, {5}});
    const std::string damaged = readFile(m_parts / partName(2));
    JoinRequest request;
    for (int number = 1; number <= 6; ++number)
        request.partPaths.push_back(m_parts / partName(number));
    request.outputPath = m_parts / "joined.bin";
    // Afterwards only the joined parts are gone: the .damaged copy, the recovery files and the
    // checksum file stay.
    request.deleteParts = true;
    request.checksumPath = m_parts / "data.bin.sha256";
    ScriptedHost host;
    const JoinResult result = joinFiles(request, host);
    ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
    EXPECT_TRUE(result.verification.verified);
    EXPECT_TRUE(sameBytes(readFile(m_parts / "joined.bin"), m_bytes));
    ASSERT_EQ(result.recovery.rebuilt.size(), 2u);
    EXPECT_EQ(namesIn(m_parts.path()),
              (std::vector<std::string>{"data.bin.002.damaged", "data.bin.par2", "data.bin.sha256",
                                        "data.bin.vol00+01.par2", "data.bin.vol01+01.par2", "joined.bin"}));
    EXPECT_TRUE(sameBytes(readFile(m_parts / "data.bin.002.damaged"), damaged));
}

JoinRequest joinOfAllParts(const TempDir& folder, bool withChecksums) {
    JoinRequest request;
    for (int number = 1; number <= 6; ++number)
        request.partPaths.push_back(folder / partName(number));
    request.outputPath = folder / "joined.bin";
    if (withChecksums)
        request.checksumPath = folder / "data.bin.sha256";
    return request;
}

// With a checksum file the parts are looked at by their CRC32s before the join and proven by
// its SHA-256 while copied; without one, by their MD5s first.
TEST_F(RecoveryFiles, JoinRebuildsWhatEitherCheckFinds) {
    // The first loss damages part 2 and deletes part 5; the second only grows part 3 by a byte.
    const Loss losses[] = {{{2}, {5}}, {{}, {}, {3}}};
    for (const bool withChecksums : {true, false}) {
        for (const Loss& loss : losses) {
            SCOPED_TRACE(testing::Message() << "checksums " << withChecksums << ", grown " << loss.grown.size());
            const std::vector<std::string> parts = split(2, true);
            // Removes the previous iteration's copies and output; split has already rewritten the
            // parts.
            runIn(m_parts, "rm -f *.damaged* joined.bin");
            inflict(m_parts, loss);
            ScriptedHost host;
            const JoinResult result = joinFiles(joinOfAllParts(m_parts, withChecksums), host);
            ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
            EXPECT_TRUE(sameBytes(readFile(m_parts / "joined.bin"), m_bytes));
            // A grown part is counted as rebuilt too.
            EXPECT_EQ(result.recovery.rebuilt.size(), loss.damaged.size() + loss.deleted.size() + loss.grown.size());
            expectPartsAre(parts);
        }
    }
}

// The CRC32s pass a part the checksum file does not agree with: the join says which part it is
// and never calls the output right.
TEST_F(RecoveryFiles, QuickCheckPassStillFailsChecksumFile) {
    // One recovery part, part 2 deleted, and the last hex digit of part 4's hash changed (a '0'
    // becomes '1', anything else becomes '0'), so the line still reads but no longer matches.
    split(1, true);
    inflict(m_parts, {{}, {2}});
    std::string sums = readFile(m_parts / "data.bin.sha256");
    const std::size_t line = sums.find("  data.bin.004");
    ASSERT_NE(line, std::string::npos);
    sums[line - 1] = sums[line - 1] == '0' ? '1' : '0';
    writeFile(m_parts / "data.bin.sha256", sums);
    ScriptedHost host;
    const JoinResult result = joinFiles(joinOfAllParts(m_parts, true), host);
    // Part 4 passes the recovery set's CRC32s, so only part 2 is rebuilt; the SHA-256 check while
    // copying then names part 4.
    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
    EXPECT_EQ(result.error.path, m_parts / partName(4));
    EXPECT_FALSE(result.verification.verified);
    ASSERT_EQ(result.recovery.rebuilt.size(), 1u);
    EXPECT_EQ(result.recovery.rebuilt[0].name, partName(2));
}

// A stop during the rebuild leaves the parts as they were and nothing half-written.
TEST_F(RecoveryFiles, StoppedRebuildLeavesPartsAsTheyWere) {
    split(2, true);
    inflict(m_parts, {{3}, {5}});
    const std::vector<std::string> before = namesIn(m_parts.path());
    const std::string damaged = readFile(m_parts / partName(3));
    ScriptedHost host;
    host.stopInFile = 1; // the rebuild names the part it rebuilds, then asks between chunks
    const JoinResult result = joinFiles(joinOfAllParts(m_parts, true), host);
    // The stop reaches the repair's status, and a counter above zero shows the host was asked.
    EXPECT_EQ(result.outcome, OperationOutcome::Stopped);
    EXPECT_EQ(result.recovery.status, SetRepair::Status::Stopped);
    EXPECT_EQ(namesIn(m_parts.path()), before);
    EXPECT_TRUE(sameBytes(readFile(m_parts / partName(3)), damaged));
    EXPECT_GT(host.counter.load(), 0);
}

TEST_F(RecoveryFiles, UnrepairableJoinSaysHowManyMoreAreNeeded) {
    // One recovery part against a damaged and a deleted part: refused before anything is written.
    split(1, true);
    inflict(m_parts, {{3}, {4}});
    const std::vector<std::string> before = namesIn(m_parts.path());
    JoinRequest request;
    for (int number = 1; number <= 6; ++number)
        request.partPaths.push_back(m_parts / partName(number));
    request.outputPath = m_parts / "joined.bin";
    request.checksumPath = m_parts / "data.bin.sha256";
    ScriptedHost host;
    const JoinResult result = joinFiles(request, host);
    EXPECT_EQ(result.outcome, OperationOutcome::Refused);
    EXPECT_EQ(result.error.kind, OperationError::Kind::RecoveryFailed);
    EXPECT_EQ(result.recovery.status, SetRepair::Status::NotEnough);
    EXPECT_EQ(result.recovery.moreNeeded, 1);
    // No joined.bin and no .damaged copy: the folder holds exactly the names it had before.
    EXPECT_EQ(namesIn(m_parts.path()), before);
}

TEST_F(RecoveryFiles, OurRepairUsesASetPar2MadeWithOtherSlices) {
    const std::vector<std::string> parts = split(0);
    // Slices of 8 KiB: several per part, the last slice of each part padded.
    ASSERT_EQ(runIn(m_parts, "par2 create -q -s8192 -r50 -n3 data.bin.par2 data.bin.00[1-6]"), 0);
    inflict(m_parts, {{3}, {5}});
    const RecoveryRepair repair = ourRepair(m_parts);
    EXPECT_EQ(repair.status, RecoveryRepair::Status::Repaired);
    expectPartsAre(parts);
}

// Recovery files that cannot help are passed over by name; the others still read and repair.
TEST_F(RecoveryFiles, VolumesThatCannotHelpArePassedOverAndNamed) {
    using Why = RecoverySet::PassedOver::Why;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& volume)> spoil;
        Why why;
    };
    const Case cases[] = {
        {"link to /dev/zero",
         [](const auto& v) { std::filesystem::remove(v), std::filesystem::create_symlink("/dev/zero", v); },
         Why::NotRegularFile},
        {"FIFO", [](const auto& v) { std::filesystem::remove(v), ::mkfifo(v.c_str(), 0644); }, Why::NotRegularFile},
        {"folder", [](const auto& v) { std::filesystem::remove(v), std::filesystem::create_directory(v); },
         Why::NotRegularFile},
        {"another set's", [](const auto& v) { writeFile(v, "PAR2\0PKT" + std::string(200, 'x')); }, Why::Foreign},
        {"length that wraps",
         [](const auto& v) {
             std::string bytes = readFile(v);
             // Overwrites the eight bytes after the first eight, the length the case name speaks
             // of.
             bytes.replace(8, 8, std::string("\xfc\xff\xff\xff\xff\xff\xff\xff", 8));
             writeFile(v, bytes);
         },
         Why::Damaged},
    };
    // Three recovery parts, so that losing part 4 stays repairable from the other two volumes
    // whatever happens to vol00+01.
    const std::vector<std::string> parts = split(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inflict(m_parts, {{}, {4}});
        c.spoil(m_parts / "data.bin.vol00+01.par2");
        RecoverySet set;
        bool found = false;
        std::string failedPath;
        ASSERT_EQ(readRecoverySet(m_parts.path().string(), "data.bin", set, found, failedPath), 0) << failedPath;
        ASSERT_EQ(set.passedOver.size(), 1u);
        EXPECT_EQ(set.passedOver[0].name, "data.bin.vol00+01.par2");
        EXPECT_EQ(set.passedOver[0].why, c.why);
        EXPECT_EQ(set.recoverySlices.size(), 2u);
        EXPECT_EQ(ourRepair(m_parts).status, RecoveryRepair::Status::Repaired);
        expectPartsAre(parts);
        // remove_all, because one case leaves a folder there; split(3) then writes the volume
        // afresh.
        std::filesystem::remove_all(m_parts / "data.bin.vol00+01.par2");
        split(3);
    }
}

// A recovery slice whose bytes fail its packet's checksum is found as the rebuild reads it; the
// rebuild is done again with another.
TEST_F(RecoveryFiles, RepairPassesOverADamagedRecoverySlice) {
    // Two recovery slices against one deleted part; the slice with exponent 0 is spoilt, so a
    // first rebuild with it fails and the repair must use the other slice and name the spoilt
    // volume.
    const std::vector<std::string> parts = split(2);
    inflict(m_parts, {{}, {3}});
    RecoverySet set;
    bool found = false;
    std::string failedPath;
    ASSERT_EQ(readRecoverySet(m_parts.path().string(), "data.bin", set, found, failedPath), 0);
    for (const RecoverySet::RecoverySlice& slice : set.recoverySlices) {
        if (slice.exponent == 0) {
            std::string volume = readFile(slice.path);
            volume[static_cast<std::size_t>(slice.dataOffset) + 5] ^= 1;
            writeFile(slice.path, volume);
        }
    }
    const RecoveryRepair repair = ourRepair(m_parts);
    EXPECT_EQ(repair.status, RecoveryRepair::Status::Repaired);
    EXPECT_EQ(repair.damagedRecoveryFiles, std::vector<std::string>{m_parts / "data.bin.vol00+01.par2"});
    expectPartsAre(parts);
}

// par2 over the original and the parts: the original moved away is no lost part, and only parts
// are rebuilt (its slices are solved for all the same); a part that holds bytes and that no
// packet describes is named, never called whole.
TEST_F(RecoveryFiles, ASetCoveringMoreServesTheParts) {
    const std::vector<std::string> parts = split(0);
    std::filesystem::copy_file(m_source / "data.bin", m_parts / "data.bin");
    // The set covers the source itself and the six parts in 40000-byte slices, and the source is
    // then moved away.
    ASSERT_EQ(runIn(m_parts, "par2 create -q -s40000 -c8 data.bin.par2 data.bin data.bin.00[1-6]"), 0);
    std::filesystem::remove(m_parts / "data.bin");
    SetRepairOptions lookOnly;
    lookOnly.lookOnly = true;
    // Without the source and with every part intact, the look reports the set as Whole.
    EXPECT_EQ(repairSet(m_parts.path().string(), "data.bin", lookOnly).status, SetRepair::Status::Whole);
    inflict(m_parts, {{}, {2}});
    const SetRepair repair = repairSet(m_parts.path().string(), "data.bin");
    EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
    expectPartsAre(parts);
    // The repair does not bring back the source file.
    EXPECT_FALSE(exists(m_parts / "data.bin"));
    // A seventh part whose bytes no packet describes is named in undescribedParts.
    writeFile(m_parts / partName(7), "junk");
    EXPECT_EQ(repairSet(m_parts.path().string(), "data.bin", lookOnly).undescribedParts,
              std::vector<std::string>{partName(7)});
}

// About 2,000 slices of whole words, 10 % of them in recovery slices, in volumes named as par2
// names them (counts doubling, digits as many as the largest number needs); par2 accepts the set and mends bytes
// flipped in every part with it.
TEST_F(RecoveryFiles, FineSlicesPar2AcceptsTheSetAndRepairsDamageInEveryPart) {
    const std::vector<std::string> parts = split(0, true, 10);
    // 1,927 slices of 104 bytes, 193 recovery slices.
    const std::vector<std::string> names = namesIn(m_parts.path());
    // Sorted names after the six parts: the volume counts double from 1 to 64, and the last holds
    // the remaining 66 (127 + 66 = 193), with start numbers padded to three digits because 127
    // needs three.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 6, names.end()),
              (std::vector<std::string>{"data.bin.par2", "data.bin.sha256", "data.bin.vol000+01.par2",
                                        "data.bin.vol001+02.par2", "data.bin.vol003+04.par2", "data.bin.vol007+08.par2",
                                        "data.bin.vol015+16.par2", "data.bin.vol031+32.par2", "data.bin.vol063+64.par2",
                                        "data.bin.vol127+66.par2"}));
    EXPECT_EQ(runIn(m_parts, "par2 verify -q data.bin.par2"), 0);
    for (int number = 1; number <= 6; ++number)
        flipBytes(m_parts, number, {7, 90});
    EXPECT_EQ(runIn(m_parts, "par2 repair -q data.bin.par2"), 0);
    expectPartsAre(parts);
}

// A stop once every part is written, while the recovery sums are finished, leaves the parts
// whole and no recovery file, finished or not.
TEST_F(RecoveryFiles, FineSlicesStoppedWhileTheSumsAreFinishedLeavesNoRecoveryFile) {
    SplitRequest request = splitRequest(m_source / "data.bin", m_parts.path().string(), PartSize, std::nullopt);
    request.recoveryPercent = 10;
    ScriptedHost host;
    host.stopInFile = 7; // the six parts, then the recovery set
    const SplitResult result = splitFile(request, host);
    EXPECT_EQ(result.outcome, OperationOutcome::Stopped);
    // The last file reported is the recovery index, and no recovery file is reported as written.
    EXPECT_EQ(host.currentFiles.back(), "data.bin.par2");
    EXPECT_TRUE(result.recoveryFilesWritten.empty());
    std::vector<std::string> expected;
    for (int number = 1; number <= 6; ++number)
        expected.push_back(partName(number));
    EXPECT_EQ(namesIn(m_parts.path()), expected);
    // Each part must equal its stretch of the source; substr stops at the end, so the last part's
    // 123 bytes are compared.
    for (int number = 1; number <= 6; ++number)
        EXPECT_TRUE(sameBytes(readFile(m_parts / partName(number)),
                              m_bytes.substr(static_cast<std::size_t>((number - 1) * PartSize), PartSize)));
}

// Each case: bytes flipped in each part (one slice each, or several slices of one part) and how
// many recovery slices short the set is (0: it is repaired).
struct DamageCase {
    const char* name;
    std::int64_t percent;
    std::vector<std::size_t> offsets; // in every part
    std::int64_t moreNeeded;
};

// At 1 %, about 1,927 slices give (1927 + 99) / 100 = 20 recovery slices; five offsets in each of
// five full parts plus offset 0 in the short part lose 26, which is 6 short.
const DamageCase DamageCases[] = {
    {"one byte in every part", 10, {5}, 0},
    {"several slices of every part", 10, {0, 400, 9000, 39999}, 0},
    {"every third slice of the set at 50 %", 50, {}, 0},
    {"beyond the recovery data", 1, {0, 500, 1000, 1500, 2000}, 6},
};

TEST_F(RecoveryFiles, FineSlicesOurRepairRebuildsTheDamagedSlicesOrSaysHowManyMoreAreNeeded) {
    for (const DamageCase& c : DamageCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> parts = split(0, true, c.percent);
        RecoverySet set;
        bool found = false;
        std::string failedPath;
        ASSERT_EQ(readRecoverySet(m_parts.path().string(), "data.bin", set, found, failedPath), 0);
        ASSERT_TRUE(set.complete());
        const std::int64_t sliceSize = set.sliceSize;
        const std::int64_t recoverySlices = static_cast<std::int64_t>(set.recoverySlices.size());
        // Slices are a whole number of 4-byte words.
        EXPECT_EQ(sliceSize % 4, 0);
        // About 2,000: slices of whole words, each part's last one padded.
        EXPECT_LE(set.inputSlices(), 2000 + 6);
        EXPECT_GE(set.inputSlices(), 1900);
        // Rounded up, e.g. (1927 * 10 + 99) / 100 = 193 at 10 %.
        EXPECT_EQ(recoverySlices, (set.inputSlices() * c.percent + 99) / 100);

        std::vector<std::size_t> offsets = c.offsets;
        // Every third slice of a part, which at 50 % loses fewer slices than there are recovery
        // slices.
        if (offsets.empty()) // one byte in every third slice of every part
            for (std::size_t at = 0; at < static_cast<std::size_t>(PartSize); at += 3 * sliceSize)
                offsets.push_back(at);
        std::int64_t lost = 0;
        for (int number = 1; number <= 6; ++number) {
            std::vector<std::size_t> inPart;
            // Offsets beyond a part's end are dropped, so the 123-byte part gets only offset 0 of
            // most cases.
            for (const std::size_t at : offsets)
                if (at < parts[number - 1].size())
                    inPart.push_back(at);
            flipBytes(m_parts, number, inPart);
            // Each offset counts as one lost slice, which holds because the case offsets lie at
            // least one slice apart.
            lost += static_cast<std::int64_t>(inPart.size());
        }
        const std::vector<std::string> before = namesIn(m_parts.path());
        const SetRepair repair = repairSet(m_parts.path().string(), "data.bin");
        // Checks that the case's stated shortfall agrees with the count made here.
        EXPECT_EQ(std::max<std::int64_t>(lost - recoverySlices, 0), c.moreNeeded);
        if (lost <= recoverySlices) {
            EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
            expectPartsAre(parts);
        } else {
            EXPECT_EQ(repair.status, SetRepair::Status::NotEnough);
            EXPECT_EQ(repair.moreNeeded, lost - recoverySlices);
            // An unrepairable set leaves the folder's names as they were.
            EXPECT_EQ(namesIn(m_parts.path()), before);
        }
        // Removing the .par2 files lets the next case's split write a set at its own percentage.
        runIn(m_parts, "rm -f *.damaged* *.par2");
    }
}

// The join finds the damaged slices by their CRC32s (proven by the checksum file's SHA-256 as
// it copies) or, without the checksum file, by their MD5s, and rebuilds them before joining.
TEST_F(RecoveryFiles, FineSlicesJoinRebuildsScatteredDamageInEveryPart) {
    for (const bool withChecksums : {true, false}) {
        SCOPED_TRACE(withChecksums);
        const std::vector<std::string> parts = split(0, true, 5);
        for (int number = 1; number <= 6; ++number)
            flipBytes(m_parts, number, {0, 64, 100});
        JoinRequest request;
        for (int number = 1; number <= 6; ++number)
            request.partPaths.push_back(m_parts / partName(number));
        request.outputPath = m_parts / "joined.bin";
        if (withChecksums)
            request.checksumPath = m_parts / "data.bin.sha256";
        ScriptedHost host;
        const JoinResult result = joinFiles(request, host);
        ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
        EXPECT_TRUE(sameBytes(readFile(m_parts / "joined.bin"), m_bytes));
        // Each part is counted once, however many of its slices were damaged.
        EXPECT_EQ(result.recovery.rebuilt.size(), 6u);
        expectPartsAre(parts);
        runIn(m_parts, "rm -f *.damaged* joined.bin");
    }
}

} // namespace
