/*
 * Checks that repair, join and split touch only files they can justify in a folder of split parts
 * with par2 recovery files. The fixture splits scrambled bytes into parts, with or without
 * recovery and checksum files. Each test then tampers with the folder (deletes a part, restores an
 * older set's recovery files, plants temporaries) before calling repairSet,
 * repairAgainstChecksumFile, joinFiles or splitFile. It then checks both the reported result and
 * the files left on disk. Tests that run several cases empty the parts folder at the end of each
 * pass, so the next split starts from nothing.
 */
#include "engine/EngineTestSupport.h"

#include "engine/io/FileHandle.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinRecovery.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RepairRecord.h"
#include "engine/recovery/SetRepair.h"
#include "engine/split/SplitFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// What recovery files may change: only the set's own parts, only when they agree with the checksum
// file, and nothing a killed repair left behind stays.
namespace {

constexpr std::int64_t PartSize = 40000;
// 3 × 40000 + 77 = 120077 bytes, so a split gives four parts: three of 40000 bytes and a fourth of
// 77.
constexpr std::int64_t SourceSize = 3 * PartSize + 77;

std::string partName(int number) {
    return "data.bin" + PartExtension(number);
}

class RepairAuthority : public ::testing::Test {
protected:
    // Splits `bytes` as data.bin into the parts' folder; the parts' bytes.
    std::vector<std::string> split(const std::string& bytes, std::int64_t recoveryParts, bool checksums) {
        writeFile(m_source / "data.bin", bytes);
        splitWithRecovery(m_source / "data.bin", folder(), PartSize, recoveryParts, checksums);
        std::vector<std::string> parts;
        // Only names isPartOfSet accepts are read, so recovery and checksum files are not in the
        // result. The tests index it so that parts[1] is part 2.
        for (const std::string& name : namesIn(m_parts.path())) {
            if (isPartOfSet(name, "data.bin"))
                parts.push_back(readFile(m_parts / name));
        }
        return parts;
    }

    std::string folder() const { return m_parts.path().string(); }

    TempDir m_source;
    TempDir m_parts;
    const std::string m_bytes = scrambledBytes(SourceSize);
};

TEST_F(RepairAuthority, ASetNamingAnotherFileRebuildsOnlyTheParts) {
    const std::vector<std::string> parts = split(m_bytes, 0, false);
    // The sender's set covers a file of the receiver's name as well.
    writeFile(m_parts / "important.txt", "the sender's bytes");
    // Block size 4000 and 40 recovery blocks, over every part matching data.bin.00? and the
    // sender's important.txt. The set then describes a file that is not one of the parts.
    ASSERT_EQ(runIn(folder(), "par2 create -q -s4000 -c40 data.bin.par2 data.bin.00? important.txt").exitCode, 0);
    // Rewritten after the set was made, so by the set important.txt is damaged, and the set could
    // rebuild it to the sender's bytes.
    writeFile(m_parts / "important.txt", "the receiver's own bytes");
    std::filesystem::remove(m_parts / partName(2));

    const SetRepair repair = repairSet(folder(), "data.bin");

    EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
    EXPECT_TRUE(sameBytes(readFile(m_parts / partName(2)), parts[1]));
    EXPECT_EQ(readFile(m_parts / "important.txt"), "the receiver's own bytes");
    // The repair reports the damaged file it declined to rebuild. It also leaves no .damaged copy
    // of it.
    EXPECT_EQ(repair.notRebuilt, std::vector<std::string>{"important.txt"});
    EXPECT_FALSE(exists(m_parts / "important.txt.damaged"));
}

TEST_F(RepairAuthority, ASetTheChecksumFileContradictsChangesNothing) {
    struct Case {
        const char* name;
        bool partDeleted; // else the part the old set calls damaged is there, whole by the checksum file
    };
    // In both cases the checksum file describes the edited parts, while the restored recovery
    // files describe the old ones.
    for (const Case& c : {Case{"damaged by the old set", false}, Case{"rebuilt to old bytes", true}}) {
        SCOPED_TRACE(c.name);
        // The old set, with one recovery volume. Its two recovery files are saved in the source
        // folder before the parts are split again.
        split(m_bytes, 1, true);
        std::filesystem::create_directory(m_source / "old");
        for (const char* name : {"data.bin.par2", "data.bin.vol00+01.par2"})
            std::filesystem::copy_file(m_parts / name, m_source / ("old/" + std::string(name)),
                                       std::filesystem::copy_options::overwrite_existing);
        std::string edited = m_bytes;
        // Offset 40010 lies in part 2, at byte 10, so only part 2 differs between the old and new
        // splits.
        edited[PartSize + 10] = static_cast<char>(~edited[PartSize + 10]);
        // Split again without recovery files but with checksums, giving new parts and a checksum
        // file. Copying the old recovery files back then leaves a set that contradicts it.
        const std::vector<std::string> parts = split(edited, 0, true);
        for (const char* name : {"data.bin.par2", "data.bin.vol00+01.par2"})
            std::filesystem::copy_file(m_source / ("old/" + std::string(name)), m_parts / name,
                                       std::filesystem::copy_options::overwrite_existing);
        if (c.partDeleted)
            std::filesystem::remove(m_parts / partName(2));

        const SetRepair repair = repairAgainstChecksumFile(folder(), "data.bin", {});

        EXPECT_EQ(repair.status, SetRepair::Status::Stale);
        // When part 2 is missing, the old set can rebuild it. The rebuilt bytes disagree with the
        // checksum file, so they are flagged and part 2 stays absent rather than replaced.
        EXPECT_EQ(repair.staleRebuilt, c.partDeleted);
        EXPECT_TRUE(repair.rebuilt.empty());
        EXPECT_EQ(exists(m_parts / partName(2)), !c.partDeleted);
        if (!c.partDeleted) {
            EXPECT_TRUE(sameBytes(readFile(m_parts / partName(2)), parts[1]));
        }
        // 7 is the four parts, the two restored recovery files and one other file. Any temporary
        // or damaged copy left behind would raise the count.
        EXPECT_EQ(namesIn(m_parts.path()).size(), c.partDeleted ? 6u : 7u) << "no temporary or damaged file";
        std::filesystem::remove_all(m_parts.path());
        std::filesystem::create_directory(m_parts.path());
    }
}

// The process id of a process that has ended.
long endedProcess() {
    // The child exits at once and is reaped, so its pid names a process no longer running, as a
    // killed repair's would.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Writes `bytes` under `name` in `folder` as the killed repair made its temporary, noting it in the
// record at `recordPath`.
void makeNotedTemporary(const std::string& recordPath, const std::filesystem::path& path, const std::string& bytes) {
    writeFile(path, bytes);
    FileHandle file;
    // The open handle's descriptor is passed along with the path. The record then notes that very
    // file, not just its name, which the replaced-file case below relies on.
    ASSERT_EQ(openForReading(path.string(), file), 0);
    std::string failedPath;
    ASSERT_EQ(noteRepairTemporary(recordPath, path.string(), file.fd(), failedPath), 0) << failedPath;
}

TEST_F(RepairAuthority, ARepairRemovesWhatAKilledOneLeftAndNothingElse) {
    const std::vector<std::string> parts = split(m_bytes, 1, false);
    std::filesystem::remove(m_parts / partName(3));
    // Temporaries of the killed repair are named after the part, plus ".tmp", its pid and a
    // counter.
    const long killed = endedProcess();
    const std::string suffix = ".tmp" + std::to_string(killed);
    const std::int64_t length = static_cast<std::int64_t>(parts[2].size());
    const std::string recordPath = repairRecordPath(folder(), "data.bin");
    std::string failedPath;
    // The record names the killed pid and part 3 with its expected length.
    ASSERT_EQ(writeRepairRecord(recordPath, {killed, {{partName(3), length}}, {}}, failedPath), 0);
    // Noted and of the part's length: expected to be removed.
    makeNotedTemporary(recordPath, m_parts / (partName(3) + suffix + "-0"),
                       std::string(static_cast<std::size_t>(length), 'x'));
    // Noted and empty: also expected to be removed.
    makeNotedTemporary(recordPath, m_parts / (partName(3) + suffix + "-1"), "");
    // Noted but of another length: expected to be kept and reported as kept.
    makeNotedTemporary(recordPath, m_parts / (partName(3) + suffix + "-2"),
                       "not of the part's length: not the repair's");
    // Part 1 is not in the record and this file was never noted, so it is neither removed nor
    // reported.
    writeFile(m_parts / (partName(1) + suffix + "-0"), ""); // a part the record does not name

    const SetRepair repair = repairSet(folder(), "data.bin");

    EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
    EXPECT_EQ(repair.earlierTempsRemoved,
              (std::vector<std::string>{partName(3) + suffix + "-0", partName(3) + suffix + "-1"}));
    EXPECT_EQ(repair.earlierTempsKept, std::vector<std::string>{partName(3) + suffix + "-2"});
    EXPECT_TRUE(sameBytes(readFile(m_parts / partName(3)), parts[2]));
    EXPECT_TRUE(exists(m_parts / (partName(3) + suffix + "-2")));
    EXPECT_TRUE(exists(m_parts / (partName(1) + suffix + "-0")));
    // A finished repair deletes its record.
    EXPECT_FALSE(exists(repairRecordPath(folder(), "data.bin")));
}

// A name and a size prove nothing: a file of a temporary's name and length that is not the very
// file the killed repair noted stays, and the repair names it.
TEST_F(RepairAuthority, ATemporaryTheRecordDoesNotProveIsKept) {
    struct Case {
        const char* name;
        bool notedFirst; // the repair noted a file of that name, which was replaced since
    };
    // In the second case the file was noted, then deleted and written again with the same name and
    // bytes. The note no longer matches the file now there.
    for (const Case& c : {Case{"never noted", false}, Case{"replaced after it was noted", true}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> parts = split(m_bytes, 1, false);
        std::filesystem::remove(m_parts / partName(3));
        const long killed = endedProcess();
        const std::string stranger = partName(3) + ".tmp" + std::to_string(killed) + "-0";
        const std::int64_t length = static_cast<std::int64_t>(parts[2].size());
        const std::string theirs(static_cast<std::size_t>(length), 'u');
        const std::string recordPath = repairRecordPath(folder(), "data.bin");
        std::string failedPath;
        ASSERT_EQ(writeRepairRecord(recordPath, {killed, {{partName(3), length}}, {}}, failedPath), 0);
        if (c.notedFirst) {
            makeNotedTemporary(recordPath, m_parts / stranger, theirs);
            std::filesystem::remove(m_parts / stranger);
        }
        // In both cases the file has the temporary's name and the part's exact length.
        writeFile(m_parts / stranger, theirs);

        const SetRepair repair = repairSet(folder(), "data.bin");

        EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
        ASSERT_TRUE(exists(m_parts / stranger));
        EXPECT_EQ(readFile(m_parts / stranger), theirs);
        EXPECT_EQ(repair.earlierTempsKept, std::vector<std::string>{stranger});
        EXPECT_TRUE(sameBytes(readFile(m_parts / partName(3)), parts[2]));
        std::filesystem::remove_all(m_parts.path());
        std::filesystem::create_directory(m_parts.path());
    }
}

TEST_F(RepairAuthority, AJoinWithoutChecksumFileRebuildsAGapOrRefusesIt) {
    for (const bool recoveryFiles : {true, false}) {
        SCOPED_TRACE(recoveryFiles ? "with recovery files" : "without");
        // Checksums are off in both passes, so only recovery files can vouch for a rebuilt gap.
        split(m_bytes, recoveryFiles ? 1 : 0, false);
        std::filesystem::remove(m_parts / partName(2));
        JoinRequest request;
        // Part 2 is left out of the join and gapsForRecovery is set, asking the join to fill the
        // gap from recovery data.
        request.partPaths = {m_parts / partName(1), m_parts / partName(3), m_parts / partName(4)};
        request.outputPath = m_source / "joined";
        request.gapsForRecovery = true;
        ScriptedHost host;

        const JoinResult result = joinFiles(request, host);

        if (recoveryFiles) {
            EXPECT_EQ(result.outcome, OperationOutcome::Completed);
            EXPECT_TRUE(sameBytes(readFile(m_source / "joined"), m_bytes));
        } else {
            EXPECT_EQ(result.outcome, OperationOutcome::Refused);
            // Without recovery files the missing part is reported as having no checksum, and no
            // output file is created.
            EXPECT_EQ(result.verification.checksumMissing, std::vector<std::string>{m_parts / partName(2)});
            EXPECT_FALSE(exists(m_source / "joined"));
        }
        std::filesystem::remove(m_source / "joined");
        std::filesystem::remove_all(m_parts.path());
        std::filesystem::create_directory(m_parts.path());
    }
}

TEST_F(RepairAuthority, ASplitLeavesNoEarlierSetDescribingOtherBytes) {
    struct Case {
        const char* name;
        bool earlierChecksums; // the earlier set's recovery files are proven by its checksum file
        std::int64_t newRecovery;
        OperationOutcome outcome;
        bool oldVolumeLeft;
    };
    // In the first case the earlier recovery files are proven by their checksum file and are
    // removed. In the second they are unproven, so the split declines and writes nothing. In the
    // third the new split writes only one recovery volume, and the earlier set's second volume,
    // vol01+01, remains beside it.
    const Case cases[] = {
        {"proven: removed", true, 0, OperationOutcome::Completed, false},
        {"unproven: refused", false, 0, OperationOutcome::Declined, true},
        {"a set of its own", false, 1, OperationOutcome::Completed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier set, with two recovery volumes, over the unedited bytes.
        split(m_bytes, 2, c.earlierChecksums);
        const std::string earlierFirstPart = readFile(m_parts / partName(1));
        std::string edited = m_bytes;
        // Flipping byte 5 changes part 1, so the earlier set no longer describes the bytes about
        // to be split.
        edited[5] = static_cast<char>(~edited[5]);
        writeFile(m_source / "data.bin", edited);
        SplitRequest request = splitRequest(m_source / "data.bin", folder(), PartSize, std::nullopt);
        request.recoveryParts = c.newRecovery;
        request.checksums = true;
        ScriptedHost host;

        const SplitResult result = splitFile(request, host);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(exists(m_parts / "data.bin.vol01+01.par2"), c.oldVolumeLeft);
        if (c.outcome == OperationOutcome::Declined) {
            EXPECT_EQ(readFile(m_parts / partName(1)), earlierFirstPart) << "nothing written";
        } else if (c.newRecovery == 0) {
            // With no new recovery files, the earlier set's index file must be gone as well.
            EXPECT_FALSE(exists(m_parts / "data.bin.par2"));
        }
        std::filesystem::remove_all(m_parts.path());
        std::filesystem::create_directory(m_parts.path());
    }
}

} // namespace
