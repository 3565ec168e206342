/*
 * Tests resuming a delete-option join that was interrupted, using the journal kept at
 * joinJournalPath(output). FiveParts splits a 4,500-byte original into five 1,000-byte parts;
 * helper functions interrupt a join by a stop, a failed write or a staged crash, each leaving
 * parts 1 and 2 deleted. The tests then rerun joinFiles and check that it resumes and rebuilds the
 * original, refuses an unsafe resume without touching any file, finishes the leftover deletions of
 * a completed join only for files that are still the ones read, and never deletes a FIFO or a file
 * moved onto a part's name.
 */
#include "engine/EngineTestSupport.h"

#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A host that can act on the files between chunks, as another program might.
class ActingHost : public ScriptedHost {
public:
    // The base class is asked first, so its stop counting and decision are unchanged; act then
    // runs between chunks, and the base's answer is returned.
    bool stopRequested() override {
        const bool stop = ScriptedHost::stopRequested();
        if (act)
            act();
        return stop;
    }
    // Left empty, the host behaves exactly like ScriptedHost.
    std::function<void()> act;
};

// An original of 4,500 bytes in five parts; the delete option syncs after every part.
struct FiveParts {
    TempDir dir;
    std::string original = scrambledBytes(4500);
    std::vector<std::string> paths;
    std::string output = dir / "a";

    FiveParts() {
        for (int index = 0; index < 5; ++index) {
            // Parts are named a.001 to a.005.
            paths.push_back(dir / ("a.00" + std::to_string(index + 1)));
            // Part n holds original bytes (n-1)*1000 up to n*1000; for example part 3 is bytes
            // 2000 to 2999.
            writeFile(paths.back(), original.substr(static_cast<std::size_t>(index) * 1000, 1000));
        }
    }
    JoinRequest request(std::vector<std::string> parts) const {
        JoinRequest request{std::move(parts), output, true};
        request.syncEvery = 1;
        return request;
    }
    // The part list from index first to the end, as a listing of the folder finds it once the
    // earlier parts are deleted.
    std::vector<std::string> from(std::size_t first) const {
        return {paths.begin() + static_cast<std::ptrdiff_t>(first), paths.end()};
    }
};

// Before part 1, after its chunk, before part 2, after its chunk, before part 3: stop there.
constexpr int StopBeforeTheThirdPart = 5;

// Leaves 2,000 bytes in the output, parts 1 and 2 deleted, and the journal in place.
void stopAfterTwoParts(FiveParts& parts) {
    ScriptedHost host;
    host.stopOnCall = StopBeforeTheThirdPart;
    const JoinResult first = joinFiles(parts.request(parts.paths), host);
    ASSERT_EQ(first.outcome, OperationOutcome::Stopped);
    ASSERT_EQ(first.deletion.deletedParts, std::vector<std::string>(parts.paths.begin(), parts.paths.begin() + 2));
}

// A write that fails once the output holds two parts and a few bytes of the third.
void failWritingTheThirdPart(FiveParts& parts) {
    // The file size limit lets the output reach 2,010 bytes: parts 1 and 2 plus 10 bytes of part
    // 3.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that a write past the limit returns an error instead of ending the
    // test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 2010;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ScriptedHost host;
    const JoinResult first = joinFiles(parts.request(parts.paths), host);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_EQ(first.outcome, OperationOutcome::Failed);
    ASSERT_EQ(first.error.path, parts.output);
    ASSERT_EQ(first.deletion.deletedParts, std::vector<std::string>(parts.paths.begin(), parts.paths.begin() + 2));
}

// What power lost at a bad moment leaves: the third part's bytes half written after the last
// sync, part 2's removal lost although the journal records it, and a journal line cut short.
void crashAfterTwoParts(FiveParts& parts) {
    // A hard link keeps part 2's bytes alive, so the rename below can put the deleted part back as
    // if its removal had been lost.
    const std::string secondPart = parts.dir / "kept";
    ASSERT_EQ(::link(parts.paths[1].c_str(), secondPart.c_str()), 0);
    stopAfterTwoParts(parts);
    ASSERT_EQ(::rename(secondPart.c_str(), parts.paths[1].c_str()), 0);
    // 700 bytes of part 3 beyond the last sync bring the output to 2,700 bytes, more than the
    // journal accounts for.
    writeFile(parts.output, readFile(parts.output) + parts.original.substr(2000, 700));
    const std::string journal = joinJournalPath(parts.output);
    // The appended line has no newline, like a write cut short.
    writeFile(journal, readFile(journal) + "deleted 2 2000 30");
}

TEST(JoinResume, TheSameJoinAfterAnInterruptionRebuildsTheOriginal) {
    struct Case {
        const char* title;
        void (*interrupt)(FiveParts&);
        std::size_t firstListed; // 0: the same list as before; 2: what a glob still finds
    };
    const Case cases[] = {
        {"stop, same list", stopAfterTwoParts, 0},
        {"stop, the parts still there", stopAfterTwoParts, 2},
        {"failed write", failWritingTheThirdPart, 2},
        {"crash", crashAfterTwoParts, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FiveParts parts;
        c.interrupt(parts);
        // An ASSERT in a helper only returns from the helper, so the test checks for it and stops
        // here.
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(exists(joinJournalPath(parts.output)));

        ScriptedHost host;
        host.existingAnswers = {ExistingOutputChoice::Overwrite};
        // With a journal beside the existing output, choosing that name asks nothing.
        const std::optional<std::string> output = chooseJoinOutputPath(parts.dir.path().string(), "a", host);
        EXPECT_EQ(output, parts.output);
        EXPECT_TRUE(host.existingQuestions.empty()); // "overwrite" is never on offer
        const JoinResult again = joinFiles(parts.request(parts.from(c.firstListed)), host);

        EXPECT_EQ(again.outcome, OperationOutcome::Completed);
        EXPECT_TRUE(again.resume.resumed);
        // deletedEarlier comes from the journal, so it names parts 1 and 2 even when they are not
        // in the new list.
        EXPECT_EQ(again.resume.deletedEarlier, std::vector<std::string>(parts.paths.begin(), parts.paths.begin() + 2));
        EXPECT_TRUE(again.deletion.partsLeft.empty());
        EXPECT_TRUE(sameBytes(readFile(parts.output), parts.original));
        EXPECT_EQ(namesIn(parts.dir.path()), std::vector<std::string>{"a"});
    }
}

// Each case stops a join after two parts, changes one thing, and expects the rerun to be refused
// with the given problem and no file touched.
TEST(JoinResume, AResumeThatIsNotSafeIsRefusedAndTouchesNothing) {
    struct Case {
        const char* title;
        std::function<void(FiveParts&)> change;
        std::size_t firstListed;
        ResumeProblem problem;
    };
    const Case cases[] = {
        {"other order", [](FiveParts& p) { std::swap(p.paths[3], p.paths[4]); }, 2, ResumeProblem::OtherParts},
        {"another part",
         [](FiveParts& p) {
             // Part 5 is swapped for a different file, so the list no longer matches the
             // journal's.
             p.paths[4] = p.dir / "b.005";
             writeFile(p.paths[4], "other");
         },
         2, ResumeProblem::OtherParts},
        {"output shortened", [](FiveParts& p) { ASSERT_EQ(::truncate(p.output.c_str(), 1999), 0); }, 2,
         ResumeProblem::OutputChanged},
        {"output replaced",
         [](FiveParts& p) {
             // The new output has the same 2,000 bytes under a new file identity, and that alone
             // must count as a change.
             writeFile(p.dir / "other", p.original.substr(0, 2000));
             ASSERT_EQ(::rename((p.dir / "other").c_str(), p.output.c_str()), 0);
         },
         2, ResumeProblem::OutputChanged},
        {"part changed", [](FiveParts& p) { writeFile(p.paths[3], "short"); }, 2, ResumeProblem::PartChanged},
        {"journal damaged", [](FiveParts& p) { writeFile(joinJournalPath(p.output), "parcelon join journal 1\nx\n"); },
         2, ResumeProblem::JournalUnreadable},
        {"output removed", [](FiveParts& p) { ASSERT_EQ(::unlink(p.output.c_str()), 0); }, 2,
         ResumeProblem::OutputMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FiveParts parts;
        stopAfterTwoParts(parts);
        if (::testing::Test::HasFatalFailure())
            return;
        c.change(parts);
        // One case removes the output, so an empty string stands for its absence.
        const std::string outputBefore = exists(parts.output) ? readFile(parts.output) : "";
        const std::string journalBefore = readFile(joinJournalPath(parts.output));
        const std::vector<std::string> namesBefore = namesIn(parts.dir.path());
        ScriptedHost host;

        const JoinResult again = joinFiles(parts.request(parts.from(c.firstListed)), host);

        EXPECT_EQ(again.outcome, OperationOutcome::Refused);
        EXPECT_EQ(again.error.kind, OperationError::Kind::NotResumable);
        // A refused resume names the journal as the file that stopped it.
        EXPECT_EQ(again.error.inputPath, joinJournalPath(parts.output));
        EXPECT_EQ(again.resume.problem, c.problem);
        EXPECT_EQ(exists(parts.output) ? readFile(parts.output) : "", outputBefore);
        EXPECT_EQ(readFile(joinJournalPath(parts.output)), journalBefore);
        EXPECT_EQ(namesIn(parts.dir.path()), namesBefore);
    }
}

// A completed join whose last deletions did not happen (they failed, or a crash came after the
// journal said complete): the journal stays, and the same join repeated deletes the parts only
// when they are still the files that were read, and never writes the output again.
TEST(JoinResume, ACompletedJoinWithPartsLeftIsFinishedByRepeatingIt) {
    FiveParts parts;
    const std::string keptFirst = parts.dir / "kept1";
    const std::string keptFourth = parts.dir / "kept4";
    // Hard links keep parts 1 and 4 alive through the deletions of the join below, so they can be
    // put back as deletions that never happened.
    ASSERT_EQ(::link(parts.paths[0].c_str(), keptFirst.c_str()), 0);
    ASSERT_EQ(::link(parts.paths[3].c_str(), keptFourth.c_str()), 0);
    // Each part's size, device and inode are taken before the join, for the journal written by
    // hand below.
    std::vector<struct stat> identities(5);
    for (std::size_t index = 0; index < 5; ++index)
        ASSERT_EQ(::stat(parts.paths[index].c_str(), &identities[index]), 0);
    ScriptedHost host;
    ASSERT_EQ(joinFiles(parts.request(parts.paths), host).outcome, OperationOutcome::Completed);
    // A join that completes and deletes every part leaves no journal.
    ASSERT_FALSE(exists(joinJournalPath(parts.output)));
    ASSERT_EQ(::rename(keptFirst.c_str(), parts.paths[0].c_str()), 0);
    ASSERT_EQ(::rename(keptFourth.c_str(), parts.paths[3].c_str()), 0);
    struct stat output {};
    ASSERT_EQ(::stat(parts.output.c_str(), &output), 0);
    // The journal is rebuilt by hand: the output's identity, one line per part with size, device,
    // inode and path, then the end marker.
    std::string journal =
        "parcelon join journal 1\noutput " + std::to_string(output.st_dev) + " " + std::to_string(output.st_ino) + "\n";
    for (std::size_t index = 0; index < 5; ++index)
        journal += "part " + std::to_string(identities[index].st_size) + " " +
                   std::to_string(identities[index].st_dev) + " " + std::to_string(identities[index].st_ino) + " " +
                   parts.paths[index] + "\n";
    journal += "end\n";
    std::int64_t end = 0;
    // Each deletion line gives the part's index and its byte range in the output; part 1 gives
    // "deleted 0 0 1000", part 2 "deleted 1 1000 2000", up to 4,500 in all.
    for (std::size_t index = 0; index < 5; ++index) {
        journal += "deleted " + std::to_string(index) + " " + std::to_string(end) + " ";
        end += identities[index].st_size;
        journal += std::to_string(end) + "\n";
    }
    writeFile(joinJournalPath(parts.output), journal + "complete " + std::to_string(end) + "\n");
    // A rename puts a different file under part 4's name, so the name no longer leads to the file
    // that was read.
    writeFile(parts.paths[3] + ".new", "another file");
    ASSERT_EQ(::rename((parts.paths[3] + ".new").c_str(), parts.paths[3].c_str()), 0);
    const std::vector<std::string> leftInFolder = {parts.paths[0], parts.paths[3]};

    // Without the delete option, the rerun only reports the join complete, keeps the journal and
    // deletes nothing.
    JoinRequest keep = parts.request(leftInFolder);
    keep.deleteParts = false;
    const JoinResult told = joinFiles(keep, host);
    EXPECT_EQ(told.outcome, OperationOutcome::Completed);
    EXPECT_TRUE(told.resume.alreadyComplete);
    EXPECT_TRUE(told.deletion.journalKept);
    ASSERT_EQ(told.deletion.partsLeft.size(), 2u);
    EXPECT_EQ(told.deletion.partsLeft[0].why, PartLeft::Why::NotAskedToDelete);
    EXPECT_TRUE(exists(parts.paths[0]));
    EXPECT_TRUE(exists(joinJournalPath(parts.output)));
    EXPECT_TRUE(sameBytes(readFile(parts.output), parts.original));

    // With the delete option, part 1 still matches its recorded identity and is deleted; part 4
    // does not and stays; with nothing left to finish, the journal is removed.
    const JoinResult finished = joinFiles(parts.request(leftInFolder), host);
    EXPECT_EQ(finished.outcome, OperationOutcome::Completed);
    EXPECT_TRUE(finished.resume.alreadyComplete);
    EXPECT_EQ(finished.deletion.deletedParts, std::vector<std::string>{parts.paths[0]});
    ASSERT_EQ(finished.deletion.partsLeft.size(), 1u);
    EXPECT_EQ(finished.deletion.partsLeft[0].path, parts.paths[3]);
    EXPECT_EQ(finished.deletion.partsLeft[0].why, PartLeft::Why::NotTheFileRead);
    EXPECT_EQ(readFile(parts.paths[3]), "another file");
    EXPECT_FALSE(exists(joinJournalPath(parts.output)));
    EXPECT_TRUE(sameBytes(readFile(parts.output), parts.original));
}

// Looking for the journal can fail; that ends the join with the reason, never as "no journal".
TEST(JoinResume, AJournalThatCannotBeLookedAtEndsTheJoinWithTheReason) {
    // The output path lies under a regular file, so looking for the journal fails with ENOTDIR.
    FiveParts parts;
    writeFile(parts.dir / "file", "not a folder");
    ScriptedHost host;

    const JoinResult result = joinFiles({parts.paths, parts.dir / "file/out", true}, host);

    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.error.kind, OperationError::Kind::System);
    EXPECT_EQ(result.error.path, joinJournalPath(parts.dir / "file/out"));
    EXPECT_EQ(result.error.systemError, ENOTDIR);
    // The join ends before any part is deleted.
    for (const std::string& path : parts.paths)
        EXPECT_TRUE(exists(path));
}

// Only the regular file that was read is ever deleted: not a FIFO, not a file moved onto a
// part's name after the part was read.
TEST(JoinResume, TheDeleteOptionDeletesOnlyTheFileThatWasRead) {
    TempDir dir;
    const std::string regular = dir / "a.001";
    const std::string fifo = dir / "a.002";
    const std::string replaced = dir / "a.003";
    writeFile(regular, "first");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writeFile(replaced, "third");
    writeFile(dir / "newcomer", "not read");
    // Opening the FIFO for writing blocks until the join opens it to read, so the writer runs on
    // its own thread.
    std::thread writer([&] { writeFile(fifo, "second"); });
    ActingHost host;
    host.act = [&] {
        // Once "third" has been copied, another file takes its name.
        if (host.counter >= 16 + 2 && exists(dir / "newcomer")) {
            ASSERT_EQ(::rename((dir / "newcomer").c_str(), replaced.c_str()), 0);
        }
    };

    const JoinResult result = joinFiles({{regular, fifo, replaced}, dir / "a", true}, host);
    // The writer is joined only after joinFiles returns, because the join is what reads the FIFO.
    writer.join();

    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_EQ(readFile(dir / "a"), "firstsecondthird");
    EXPECT_EQ(result.deletion.deletedParts, std::vector<std::string>{regular});
    ASSERT_EQ(result.deletion.partsLeft.size(), 2u);
    EXPECT_EQ(result.deletion.partsLeft[0].path, fifo);
    EXPECT_EQ(result.deletion.partsLeft[0].why, PartLeft::Why::NotRegularFile);
    EXPECT_EQ(result.deletion.partsLeft[1].path, replaced);
    EXPECT_EQ(result.deletion.partsLeft[1].why, PartLeft::Why::NotTheFileRead);
    EXPECT_EQ(readFile(replaced), "not read");
    // The FIFO and the file renamed onto a.003 are both still there.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a", "a.002", "a.003"}));
}

} // namespace

// A completed join repeated after its output was changed in place: the part left over no longer
// has its bytes there, so it is the only copy of them and stays.
TEST(JoinResume, APartLeftOverStaysWhenTheOutputNoLongerHoldsItsBytes) {
    // The output is changed in place after a completed join, so its bytes no longer match the
    // leftover part, even though the journal still says complete.
    FiveParts parts;
    const std::string keptFirst = parts.dir / "kept1";
    // The hard link keeps part 1 alive through the join's deletion so it can be put back
    // afterwards.
    ASSERT_EQ(::link(parts.paths[0].c_str(), keptFirst.c_str()), 0);
    struct stat first {};
    ASSERT_EQ(::stat(parts.paths[0].c_str(), &first), 0);
    ScriptedHost host;
    ASSERT_EQ(joinFiles(parts.request(parts.paths), host).outcome, OperationOutcome::Completed);
    ASSERT_EQ(::rename(keptFirst.c_str(), parts.paths[0].c_str()), 0);
    struct stat output {};
    ASSERT_EQ(::stat(parts.output.c_str(), &output), 0);
    // A one-part journal with a deletion line for part 1 and a complete line with the output's
    // size.
    writeFile(joinJournalPath(parts.output),
              "parcelon join journal 1\noutput " + std::to_string(output.st_dev) + " " + std::to_string(output.st_ino) +
                  "\npart " + std::to_string(first.st_size) + " " + std::to_string(first.st_dev) + " " +
                  std::to_string(first.st_ino) + " " + parts.paths[0] + "\nend\ndeleted 0 0 " +
                  std::to_string(first.st_size) + "\ncomplete " + std::to_string(output.st_size) + "\n");
    const std::string partBytes = readFile(parts.paths[0]);
    {
        // One byte is overwritten without changing the output's identity or size, so only its
        // content differs.
        const int fd = ::open(parts.output.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "X", 1, 0), 1);
        ::close(fd);
    }

    const JoinResult repeated = joinFiles(parts.request({parts.paths[0]}), host);
    EXPECT_TRUE(repeated.resume.alreadyComplete);
    EXPECT_TRUE(repeated.deletion.deletedParts.empty());
    ASSERT_EQ(repeated.deletion.partsLeft.size(), 1u);
    // The part is left, not deleted, and its bytes are unchanged.
    EXPECT_EQ(repeated.deletion.partsLeft[0].why, PartLeft::Why::NotTheFileRead);
    EXPECT_EQ(readFile(parts.paths[0]), partBytes);
}
