/*
 * Runs joins through the main window as a user would, with DialogFlowFixture answering the
 * destination, join order and message boxes from queued scripts. Each test checks the bytes in the
 * destination folder, the parts that remain, and the text, flags and order of every box shown.
 * Parts hold First, Second and Third, so a joined file's bytes show which parts went in and in
 * what order. Some tests first build a split with splitFile, or run joinFiles directly through the
 * two OperationHost classes here, and then let the window's join continue from that state.
 */
#include "DialogFlowFixture.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/Sha256.h"
#include "engine/join/JoinFiles.h"
#include "engine/split/SplitFile.h"
#include "settings/SplitSettings.h"
#include "texts/JoinTexts.h"
#include "texts/OperationTexts.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

// Parts of 4, 6 and 9 bytes, so the length and content of every join result tell which parts it
// holds.
const QByteArray First("AAAA");
const QByteArray Second("BBBBBB");
const QByteArray Third("CCCCCCCCC");

// Row texts of the order dialog's ListBox1, top to bottom; the list widget has to exist in the
// dialog.
QStringList itemsOf(QDialog& dialog) {
    QStringList texts;
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// SHA-256 of the bytes as a hex string, the form in which writeChecksumFile takes its digests.
std::string digestOf(const QByteArray& bytes) {
    Sha256 hash;
    hash.update(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return hash.hexDigest();
}

// Stops a join before its second part, as the Stop command would: the join asks before part 1,
// after its one chunk, and before part 2.
class StopAtSecondPart : public OperationHost {
public:
    std::atomic<std::int64_t>& byteCounter() override { return m_counter; }
    // m_questions grows on every call, so from the third question on every answer is true.
    bool stopRequested() override { return ++m_questions >= 3; }
    void currentFile(const std::string&) override {}
    // Every question the join could ask is refused or cancelled, so a run that reaches one does
    // not wait for a user.
    bool confirmOverwrite(const std::string&) override { return false; }
    void partMissing(const std::string&) override {}
    ExistingOutputChoice existingOutput(const std::string&) override { return ExistingOutputChoice::Cancel; }
    std::optional<std::string> newOutputName(const std::string&) override { return std::nullopt; }

private:
    std::atomic<std::int64_t> m_counter{0};
    int m_questions = 0;
};

// Runs an operation to its end, overwriting what is there.
class RunToTheEnd : public OperationHost {
public:
    std::atomic<std::int64_t>& byteCounter() override { return m_counter; }
    bool stopRequested() override { return false; }
    void currentFile(const std::string&) override {}
    // Confirms every overwrite; it is used here only to run splitFile to completion.
    bool confirmOverwrite(const std::string&) override { return true; }
    void partMissing(const std::string&) override {}
    ExistingOutputChoice existingOutput(const std::string&) override { return ExistingOutputChoice::Cancel; }
    std::optional<std::string> newOutputName(const std::string&) override { return std::nullopt; }

private:
    std::atomic<std::int64_t> m_counter{0};
};

} // namespace

class JoinFlow : public DialogFlowFixture {
protected:
    // Loads the stored settings, changes only the order policy and the delete option, and saves
    // them back, so the other stored values stay.
    void setJoinSettings(JoinOrderPolicy policy, bool deleteParts = false) {
        SplitSettings settings = LoadSettings(store());
        settings.joinOrder = policy;
        settings.deleteSplitFiles = deleteParts;
        SaveSettings(store(), settings);
    }

    // movie.avi.001 to .003, listed in the given order of their numbers.
    void listParts(std::initializer_list<int> numbers) {
        // Each number picks its content as number - 1, so only 1 to 3 are valid. The name pads
        // with "00", which fits single digits only.
        const QByteArray contents[] = {First, Second, Third};
        QStringList paths;
        for (const int number : numbers)
            paths.append(sourceFile(QStringLiteral("movie.avi.00%1").arg(number), contents[number - 1]));
        list(paths);
    }

    QString part(int number) const {
        // Builds the path only; the file may be absent.
        return QDir(m_folder.path()).filePath(QStringLiteral("movie.avi.00%1").arg(number));
    }

    // movie.avi.sha256 naming parts 1 to 3 and the original.
    std::string writeSetChecksums() const {
        // Digests of the intact parts and of their join. A test that changes a part after this
        // call makes that part fail its line.
        const std::string checksums = QDir(m_folder.path()).filePath("movie.avi.sha256").toStdString();
        EXPECT_EQ(writeChecksumFile(checksums, {{digestOf(First), "movie.avi.001"},
                                                {digestOf(Second), "movie.avi.002"},
                                                {digestOf(Third), "movie.avi.003"},
                                                {digestOf(First + Second + Third), "movie.avi"}}),
                  0);
        return checksums;
    }

    // Proceeds in the join order dialog after checking what it shows.
    void expectOrderDialog(const QStringList& items, const QString& proposedName) {
        // Queued for the next Form3 showing. It captures by value, so the expected texts outlive
        // this call.
        m_dialogs.then(QStringLiteral("Form3"), [=](QDialog& dialog) {
            EXPECT_EQ(itemsOf(dialog), items);
            EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), proposedName);
            // SpeedButton3 proceeds with the order and name shown.
            clickButton(dialog, "SpeedButton3");
        });
    }
};

TEST_F(JoinFlow, PartsListedOutOfOrderAreJoinedByNumberWithoutAQuestion) {
    listParts({3, 1, 2});
    // The destination dialog is answered with the folder it offers, which SetUp stored as the last
    // one used.
    proceedInOfferedFolder();
    press("ToolButton2");

    EXPECT_EQ(m_destinationScript.showings(), 1);
    EXPECT_TRUE(m_dialogs.shown().isEmpty());
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
    // JoinList is in part order even though the list held 3, 1, 2.
    EXPECT_EQ(m_state.JoinList, (QStringList{part(1), part(2), part(3)}));
    EXPECT_EQ(contents(part(2)), Second); // no part is touched without the delete option
    // 4 + 6 + 9 = 19 bytes, plus one count at the end of each part, gives 22.
    EXPECT_EQ(m_state.ByteCounter.load(), First.size() + Second.size() + Third.size() + 3);
    expectIdle();
}

TEST_F(JoinFlow, AlwaysAskShowsNumberOrder) {
    setJoinSettings(JoinOrderPolicy::AlwaysAsk);
    listParts({2, 3, 1});
    proceedInOfferedFolder();
    // With AlwaysAsk the dialog still lists the parts by number and proposes their common name
    // without the number.
    expectOrderDialog({part(1), part(2), part(3)}, "movie.avi");
    // The menu command starts the same join as the toolbar button.
    trigger("Zusammenfhren1");

    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
    expectIdle();
}

TEST_F(JoinFlow, AForeignFileMakesTheOrderUnclear) {
    const QByteArray readme("readme");
    const QString readmePath = sourceFile("readme.txt", readme);
    const QStringList listed{sourceFile("movie.avi.002", Second), readmePath, sourceFile("movie.avi.001", First),
                             sourceFile("movie.avi.003", Third)};
    list(listed);
    const struct {
        JoinOrderPolicy policy;
        bool dialog;
        QByteArray joined;
    } cases[] = {
        // The dialog shows every file in list order; proceeding joins them so.
        {JoinOrderPolicy::AskWhenUnclear, true, Second + readme + First + Third},
        // Never asking joins the recognised parts only, by number.
        {JoinOrderPolicy::NeverAsk, false, First + Second + Third},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        // The output of the case before is removed, so no existing-output question comes up.
        QFile::remove(destinationFile("movie.avi"));
        setJoinSettings(c.policy);
        proceedInOfferedFolder();
        if (c.dialog)
            expectOrderDialog(listed, "movie.avi");
        press("ToolButton2");

        EXPECT_EQ(contents(destinationFile("movie.avi")), c.joined);
        EXPECT_TRUE(m_messages.shown().empty());
        expectIdle();
    }
}

TEST_F(JoinFlow, CancellingADialogEndsTheJoinWithoutAMessage) {
    listParts({1, 2});
    const struct {
        const char* name;
        bool orderDialog;
    } cases[] = {{"destination", false}, {"order", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two recognised parts leave nothing unclear, so under AskWhenUnclear only the destination
        // dialog can cancel. AlwaysAsk brings up the order dialog, whose SpeedButton4 cancels.
        setJoinSettings(c.orderDialog ? JoinOrderPolicy::AlwaysAsk : JoinOrderPolicy::AskWhenUnclear);
        if (c.orderDialog) {
            proceedInOfferedFolder();
            m_dialogs.then("Form3", [](QDialog& dialog) { clickButton(dialog, "SpeedButton4"); });
        } else {
            m_destinationScript.cancel();
        }
        press("ToolButton2");

        EXPECT_TRUE(destinationNames().isEmpty());
        EXPECT_TRUE(m_messages.shown().empty());
        // Cancelling a dialog does not count as a stop request.
        EXPECT_FALSE(m_state.StopRequested.load());
        expectIdle();
    }
}

TEST_F(JoinFlow, ExistingOutputFollowsAnswer) {
    listParts({1, 2, 3});
    const QByteArray joined = First + Second + Third;
    const QByteArray old("old");
    struct Step {
        MessageAnswer answer;
        std::optional<QString> newName; // the name box's answer after Yes
    };
    // No overwrites, Cancel ends the join with the Cancelled box, and Yes opens a name box. The
    // joined file goes to the last name accepted.
    const struct {
        const char* name;
        std::vector<Step> steps;
        QString output; // the joined file; empty when nothing is joined
    } cases[] = {
        {"overwrite", {{MessageAnswer::No, {}}}, "movie.avi"},
        {"cancel", {{MessageAnswer::Cancel, {}}}, ""},
        {"rename to a free name", {{MessageAnswer::Yes, "other.bin"}}, "other.bin"},
        // A new name that exists too is asked about again, each time with all three answers.
        {"rename twice", {{MessageAnswer::Yes, "taken.bin"}, {MessageAnswer::Yes, "free.bin"}}, "free.bin"},
        {"rename, then overwrite", {{MessageAnswer::Yes, "taken.bin"}, {MessageAnswer::No, {}}}, "taken.bin"},
        {"rename, then cancel", {{MessageAnswer::Yes, "taken.bin"}, {MessageAnswer::Cancel, {}}}, ""},
        // A cancelled name box stops the join; nothing is overwritten.
        {"name box cancelled", {{MessageAnswer::Yes, std::nullopt}}, ""},
        {"empty name", {{MessageAnswer::Yes, ""}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyDestination();
        writeFile(destinationFile("movie.avi"), old);
        writeFile(destinationFile("taken.bin"), old);
        // Boxes from earlier cases stay in shown(), so only those after this index belong to this
        // case.
        const std::size_t before = m_messages.shown().size();
        QStringList expectedQuestions;
        QString asked = "movie.avi";
        for (const Step& step : c.steps) {
            // Each question names the full destination path of the name being asked about.
            expectedQuestions.append(message(MainText::ExistsQuestionStart) + destinationFile(asked) +
                                     message(MainText::RenameEnd));
            m_messages.answer(step.answer);
            if (step.answer == MessageAnswer::Yes) {
                // An input box is recorded as its prompt, a bar, and the name it starts with,
                // which is the name just asked about.
                expectedQuestions.append(message(MainText::NewNamePrompt) + '|' + asked);
                m_messages.answerInput(step.newName);
                asked = step.newName.value_or(QString());
            }
        }
        // An empty output means the join ended, which the Cancelled box reports and Ok closes.
        if (c.output.isEmpty()) {
            expectedQuestions.append(message(MainText::Cancelled));
            m_messages.answer(MessageAnswer::Ok);
        }
        proceedInOfferedFolder();
        press("ToolButton2");

        QStringList shown;
        for (std::size_t index = before; index < m_messages.shown().size(); ++index) {
            const ScriptedMessages::Shown& box = m_messages.shown()[index];
            shown.append(box.text);
            if (box.isInput)
                EXPECT_EQ(box.caption, message(MainText::NewNameCaption));
            else
                EXPECT_EQ(box.flags, box.text == message(MainText::Cancelled) ? MbStopOk : MbExclamationYesNoCancel);
        }
        EXPECT_EQ(shown, expectedQuestions);
        EXPECT_TRUE(m_messages.allAnswersUsed());
        // The join has to be at c.output; every other name still present holds the old bytes.
        for (const char* name : {"movie.avi", "taken.bin", "other.bin", "free.bin"}) {
            const QString path = destinationFile(name);
            if (name == c.output) {
                EXPECT_EQ(contents(path), joined) << name;
            } else if (QFile::exists(path)) {
                EXPECT_EQ(contents(path), old) << name;
            }
        }
        // movie.avi and taken.bin are written anew in every case. other.bin or free.bin adds a
        // third file only when it took the join.
        EXPECT_EQ(destinationNames().size(), 2 + (c.output == "other.bin" || c.output == "free.bin"));
        expectIdle();
    }
}

TEST_F(JoinFlow, ANewNameWithAFolderIsRefusedAndAskedForAgain) {
    listParts({1, 2, 3});
    writeFile(destinationFile("movie.avi"), "old");
    m_messages.answer(MessageAnswer::Yes);
    // A name with a folder part is refused with a box that is answered Ok. The name box then comes
    // back, again starting with movie.avi.
    m_messages.answerInput(QStringLiteral("../escaped.bin"));
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answerInput(QStringLiteral("inside.bin"));
    proceedInOfferedFolder();
    press("ToolButton2");

    const QString refusal = OperationTextById(OperationText::NameWithFolder, window().language()).arg("../escaped.bin");
    EXPECT_EQ(shownTexts(), (QStringList{message(MainText::ExistsQuestionStart) + destinationFile("movie.avi") +
                                             message(MainText::RenameEnd),
                                         message(MainText::NewNamePrompt) + "|movie.avi", refusal,
                                         message(MainText::NewNamePrompt) + "|movie.avi"}));
    EXPECT_EQ(contents(destinationFile("inside.bin")), First + Second + Third);
    // Nothing may be written above the destination folder.
    EXPECT_FALSE(QFile::exists(QDir(m_destination.path()).filePath("../escaped.bin")));
    expectIdle();
}

TEST_F(JoinFlow, AMissingPartIsReportedAndSkippedWhileTheJoinGoesOn) {
    // Run in both languages, because the box caption is checked in each.
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german);
        window().fileList()->clearList();
        german ? window().switchToGerman() : window().switchToEnglish();
        QFile::remove(destinationFile("movie.avi"));
        listParts({1, 2, 3});
        // Part 2 is removed after listing, so the list still names it when the join reaches it.
        QFile::remove(part(2));
        const std::size_t before = m_messages.shown().size();
        QString panelWhileShown;
        // Records the status bar while the box is up; it still names the part that could not be
        // found.
        m_messages.whileShown([&](const ScriptedMessages::Shown&) { panelWhileShown = panelText(); });
        m_messages.answer(MessageAnswer::Ok);
        proceedInOfferedFolder();
        press("ToolButton2");

        ASSERT_EQ(m_messages.shown().size(), before + 1);
        const ScriptedMessages::Shown& box = m_messages.shown().back();
        EXPECT_EQ(box.text, message(MainText::MissingFileStart) + part(2) + message(MainText::SkippedEnd));
        EXPECT_EQ(box.caption, german ? "Fehler" : "Error");
        EXPECT_EQ(box.flags, MbStopOk);
        EXPECT_EQ(panelWhileShown, "movie.avi.002");
        // Part 2 is skipped and the other parts are joined around it.
        EXPECT_EQ(contents(destinationFile("movie.avi")), First + Third);
        expectIdle();
        // Cleared, so the callback that holds this iteration's locals is not run later.
        m_messages.whileShown({});
    }
}

TEST_F(JoinFlow, StopKeepsJoinedAndResumes) {
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear, true);
    // The second part is a pipe, so the join waits inside it for as long as the test wants.
    const QString secondPath = part(2);
    // A FIFO in part 2's place: reading from it blocks until the test writes.
    ASSERT_EQ(::mkfifo(secondPath.toLocal8Bit().constData(), 0600), 0);
    // Opened for reading and writing, so this open returns at once and the pipe keeps a writer
    // through the whole first join.
    const int pipe = ::open(secondPath.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(pipe, 0);
    const QByteArray begun("bbb");
    // Three bytes wait in the pipe for the join to read.
    ASSERT_EQ(::write(pipe, begun.constData(), begun.size()), begun.size());
    list({sourceFile("movie.avi.001", First), secondPath, sourceFile("movie.avi.003", Third)});

    proceedInOfferedFolder();
    // Unlike press, click() returns without waiting, so the test can act while the join runs.
    window().toolButton("ToolButton2")->click();
    ASSERT_TRUE(m_state.Busy.load());
    // The first part, its end, and what the pipe held so far.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state.ByteCounter.load() == First.size() + 1 + begun.size(); }));
    // Ok for the Cancelled box the Stop command shows.
    m_messages.answer(MessageAnswer::Ok);
    window().toolButton("ToolButton6")->click();
    // One more byte lets a join that was waiting in the pipe see the stop.
    ASSERT_EQ(::write(pipe, "b", 1), 1);
    // Ok for the incomplete-output box that follows it.
    m_messages.answer(MessageAnswer::Ok);
    window().operationRunner().waitForFinished();
    ::close(pipe);

    // After the Stop box: that the output is incomplete, the part that now lives only in it, and
    // how to go on.
    const QByteArray output = contents(destinationFile("movie.avi"));
    // Whether the last byte is read before the stop is seen differs from run to run, so both
    // outputs pass.
    EXPECT_TRUE(output == First + begun || output == First + begun + "b") << output.toStdString();
    ASSERT_GE(m_messages.shown().size(), 2u);
    // end()[-2] is the box just before the last one.
    EXPECT_EQ(m_messages.shown().end()[-2].text, message(MainText::Cancelled));
    EXPECT_EQ(m_messages.shown().back().text,
              QStringLiteral("'%1' is incomplete: the file holds only %2 bytes so far and is not the original yet.\n\n"
                             "These parts have been deleted already; their bytes are now only in '%1':\n%3\n"
                             "Repeat the same join with the same parts to resume it.")
                  .arg(destinationFile("movie.avi"), QString::number(output.size()), part(1)));
    // With the delete option, part 1 was deleted once its bytes were joined; the pipe and part 3
    // remain.
    EXPECT_FALSE(QFile::exists(part(1)));
    EXPECT_TRUE(QFileInfo::exists(secondPath));
    EXPECT_EQ(contents(part(3)), Third);
    expectIdle();

    // The same join again: it goes on after the deleted part, reading the pipe anew, and says so.
    std::thread writer([&] {
        const QByteArray path = secondPath.toLocal8Bit();
        int fd = -1;
        // Without a reader yet, a writer that must not block is refused.
        for (int tries = 0; fd < 0 && tries < 500; ++tries) {
            // With O_NONBLOCK the open fails until the join opens the pipe for reading. It is
            // retried every 10 ms, for about 5 seconds at most.
            fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, 0);
            EXPECT_EQ(::write(fd, Second.constData(), Second.size()), Second.size());
            ::close(fd);
        }
    });
    proceedInOfferedFolder();
    m_messages.answer(MessageAnswer::Ok); // a pipe is never deleted
    const std::size_t before = m_messages.shown().size();
    // press waits for the join, which cannot end before it has read Second from the writer thread.
    press("ToolButton2");
    writer.join();
    ASSERT_EQ(m_messages.shown().size(), before + 1);
    // The delete option's box names the pipe as not a regular file.
    EXPECT_TRUE(m_messages.shown().back().text.endsWith(secondPath + QStringLiteral(": not a regular file")));
    // The resumed output holds Second whole and none of the bytes the first join took from the
    // pipe.
    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
    EXPECT_EQ(panelText(), "Resumed: movie.avi");
    EXPECT_FALSE(m_state.Busy.load());
}

TEST_F(JoinFlow, NothingRecognisedUnderNeverAskSaysSoAndWritesNothing) {
    setJoinSettings(JoinOrderPolicy::NeverAsk);
    list({sourceFile("a.txt", First), sourceFile("b.txt", Second)});
    // Ok for the box saying that no part was recognised.
    m_messages.answer(MessageAnswer::Ok);
    proceedInOfferedFolder();
    press("ToolButton2");

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown().front().text,
              OperationTextById(OperationText::NothingRecognised, window().language()));
    EXPECT_EQ(m_messages.shown().front().flags, MbExclamationOk);
    EXPECT_TRUE(destinationNames().isEmpty());
    expectIdle();
}

// Two parts of one number (here from two folders): with the delete option the join is refused
// before anything is written or deleted.
TEST_F(JoinFlow, TwoPartsOfOneNumberAreRefusedWithTheDeleteOption) {
    listParts({1, 2});
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("other")));
    const QString otherSecond = sourceFile(QStringLiteral("other/movie.avi.002"), Third);
    // list adds to the entries already there, so files numbered .002 from two folders are both
    // listed.
    list({otherSecond});
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear, true);
    proceedInOfferedFolder();
    // Ok for the refusal that names both files.
    m_messages.answer(MessageAnswer::Ok);
    press("ToolButton2");

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              sameNumberText({part(2).toStdString(), otherSecond.toStdString()}, window().language()));
    EXPECT_FALSE(QFileInfo::exists(destinationFile("movie.avi")));
    EXPECT_EQ(contents(part(1)), First);
    EXPECT_EQ(contents(part(2)), Second);
    EXPECT_EQ(contents(otherSecond), Third);
    expectIdle();
}

TEST_F(JoinFlow, AnOutputThatIsOneOfThePartsIsRefused) {
    // The destination is the parts' own folder and the new name is that of a part.
    setJoinSettings(JoinOrderPolicy::AlwaysAsk);
    listParts({1, 2, 3});
    // The parts' own folder, with a trailing slash, is taken as the destination.
    m_destinationScript.proceedIn(m_folder.path() + u'/');
    m_dialogs.then("Form3", [](QDialog& dialog) {
        // With CheckBox1 ticked the join takes the name in Edit1, here the name of part 2.
        dialog.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        dialog.findChild<QLineEdit*>("Edit1")->setText("movie.avi.002");
        clickButton(dialog, "SpeedButton3");
    });
    m_messages.answer(MessageAnswer::No); // overwrite
    m_messages.answer(MessageAnswer::Ok);
    press("ToolButton2");

    ASSERT_EQ(m_messages.shown().size(), 2u);
    // The output would be part 2 itself, which the box names as both the output and the input.
    EXPECT_EQ(m_messages.shown()[1].text,
              OperationTextById(OperationText::OutputIsInput, window().language()).arg(part(2), part(2)));
    EXPECT_EQ(m_messages.shown()[1].flags, MbExclamationOk);
    EXPECT_EQ(contents(part(1)), First);
    EXPECT_EQ(contents(part(2)), Second);
    EXPECT_EQ(contents(part(3)), Third);
    expectIdle();
}

TEST_F(JoinFlow, AFailedWriteIsReportedAndEndsThroughStop) {
    listParts({1, 2});
    const QString output = destinationFile("movie.avi");
    // A link to /dev/full: the output opens, but every write fails with ENOSPC.
    ASSERT_TRUE(QFile::link("/dev/full", output));
    m_messages.answer(MessageAnswer::No); // overwrite
    // Ok for the write error box, then Ok for the Cancelled box it leads to.
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);
    proceedInOfferedFolder();
    press("ToolButton2");

    ASSERT_EQ(m_messages.shown().size(), 3u);
    // The write error text ends with the path and the system's reason after a blank line.
    EXPECT_EQ(m_messages.shown()[1].text,
              message(MainText::WriteError) + "\n\n" + output + ": " + QString::fromLocal8Bit(strerror(ENOSPC)));
    EXPECT_EQ(m_messages.shown()[1].flags, MbExclamationOk);
    expectStoppedLast();
    EXPECT_EQ(contents(part(1)), First);
    expectIdle();
}

TEST_F(JoinFlow, OnlyTheSelectedFilesAreJoined) {
    listParts({3, 2, 1});
    list({sourceFile("readme.txt", "readme")});
    QItemSelectionModel* selection = window().listView()->selectionModel();
    // Rows 1 and 2 hold parts 2 and 1, since the list is 3, 2, 1 and then readme.
    for (const int row : {1, 2})
        selection->select(window().fileList()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Lets the command states follow the new selection before the press.
    QCoreApplication::processEvents();
    proceedInOfferedFolder();
    press("ToolButton2");

    // Only the selected parts are joined, in number order.
    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second);
    expectIdle();
}

TEST_F(JoinFlow, ARenameLeftTickedNamesTheNextJoinWithoutTheDialog) {
    listParts({1, 2});
    setJoinSettings(JoinOrderPolicy::AlwaysAsk);
    proceedInOfferedFolder();
    m_dialogs.then("Form3", [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        dialog.findChild<QLineEdit*>("Edit1")->setText("custom.bin");
        clickButton(dialog, "SpeedButton3");
    });
    press("ToolButton2");
    ASSERT_EQ(contents(destinationFile("custom.bin")), First + Second);

    // The second join runs under AskWhenUnclear, shows no dialog and still writes custom.bin.
    QFile::remove(destinationFile("custom.bin"));
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear);
    proceedInOfferedFolder();
    press("ToolButton2");

    EXPECT_EQ(contents(destinationFile("custom.bin")), First + Second);
    EXPECT_FALSE(QFile::exists(destinationFile("movie.avi")));
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(JoinFlow, AMissingPartNumberIsAskedAboutAndNoWritesNothing) {
    const struct {
        bool german;
        QStringList names;
        MessageAnswer answer;
        QString missing;
        QByteArray joined; // empty: nothing written
    } cases[] = {
        {false, {"movie.avi.001", "movie.avi.003"}, MessageAnswer::No, "movie.avi.002", {}},
        {true, {"movie.avi.003", "movie.avi.002"}, MessageAnswer::No, "movie.avi.001", {}},
        {false, {"movie.avi.003", "movie.avi.001"}, MessageAnswer::Yes, "movie.avi.002", First + Third},
    };
    const QByteArray contents[] = {First, Second, Third};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(' ').toStdString());
        window().fileList()->clearList();
        c.german ? window().switchToGerman() : window().switchToEnglish();
        emptyDestination();
        QStringList paths;
        for (const QString& name : c.names)
            paths.append(sourceFile(name, contents[name.right(1).toInt() - 1]));
        list(paths);
        const std::size_t before = m_messages.shown().size();
        // No ends the join with nothing written; Yes joins the parts that are there.
        m_messages.answer(c.answer);
        proceedInOfferedFolder();
        press("ToolButton2");

        ASSERT_EQ(m_messages.shown().size(), before + 1);
        const ScriptedMessages::Shown& box = m_messages.shown().back();
        EXPECT_EQ(box.text,
                  OperationTextById(OperationText::MissingParts, c.german ? Language::German : Language::English)
                      .arg(c.missing));
        EXPECT_EQ(box.flags, MbExclamationYesNo);
        EXPECT_EQ(box.caption, "Brimvale Parcelon");
        if (c.joined.isEmpty())
            EXPECT_TRUE(destinationNames().isEmpty());
        else
            EXPECT_EQ(this->contents(destinationFile("movie.avi")), c.joined);
        EXPECT_FALSE(m_state.StopRequested.load());
        expectIdle();
    }
    // The full English question with the name filled in.
    EXPECT_EQ(OperationTextById(OperationText::MissingParts, Language::English).arg("m.002"),
              "Parts are missing: m.002\n\nDo you want to join the parts that are there anyway?\n"
              "(NO ends the process without writing anything.)");
}

TEST_F(JoinFlow, CompanionFilesLeftOutAndTold) {
    const QStringList listed{sourceFile("movie.avi.002", Second), sourceFile("movie.avi.bat", "@echo off"),
                             sourceFile("movie.avi.001", First), sourceFile("movie.avi.sh", "#!/bin/sh"),
                             sourceFile("movie.avi.003", Third)};
    list(listed);
    // Ok for the information box that names the files left out.
    m_messages.answer(MessageAnswer::Ok);
    proceedInOfferedFolder();
    press("ToolButton2");

    // The .bat and .sh entries do not make the order unclear: no order dialog shows.
    EXPECT_TRUE(m_dialogs.shown().isEmpty());
    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              "Not joined, as they are not parts but batch, script or checksum files beside them: "
              "movie.avi.bat, movie.avi.sh");
    EXPECT_EQ(m_messages.shown()[0].flags, MbInformationOk);
    expectIdle();
}

// A listed checksum file: the join says in the status bar that it matched, until the list
// changes; a damaged part ends the join with a box that names it.
TEST_F(JoinFlow, ListedChecksumFileVerifies) {
    setJoinSettings(JoinOrderPolicy::NeverAsk);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "intact");
        window().fileList()->clearList();
        QFile::remove(destinationFile("movie.avi"));
        sourceFile("movie.avi.001", First);
        sourceFile("movie.avi.002", Second);
        sourceFile("movie.avi.003", Third);
        const std::string checksums = QDir(m_folder.path()).filePath("movie.avi.sha256").toStdString();
        // The checksums are written from the intact parts, before any damage.
        ASSERT_EQ(writeChecksumFile(checksums, {{digestOf(First), "movie.avi.001"},
                                                {digestOf(Second), "movie.avi.002"},
                                                {digestOf(Third), "movie.avi.003"},
                                                {digestOf(First + Second + Third), "movie.avi"}}),
                  0);
        if (damaged)
            sourceFile("movie.avi.002", "BBBBBb");
        list({part(1), part(2), part(3), QString::fromStdString(checksums)});
        if (damaged) {
            // Ok for the damaged-part box, then Ok for the Cancelled box.
            m_messages.answer(MessageAnswer::Ok);
            m_messages.answer(MessageAnswer::Ok);
        }
        proceedInOfferedFolder();
        const std::size_t before = m_messages.shown().size();
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        if (!damaged) {
            EXPECT_EQ(m_messages.shown().size(), before);
            EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
            EXPECT_EQ(panelText(), "Verified with movie.avi.sha256: movie.avi");
            window().fileList()->clearList();
            // Clearing the list and refreshing the command states takes the Verified notice off
            // the panel.
            window().updateCommandStates();
            EXPECT_FALSE(panelText().startsWith("Verified"));
            continue;
        }
        ASSERT_EQ(m_messages.shown().size(), before + 2);
        // The damaged-part box comes first and the Cancelled box closes the sequence.
        EXPECT_EQ(m_messages.shown()[before].text,
                  QStringLiteral("The part '%1' is damaged: it does not match its checksum in '%2'.\n"
                                 "The join was ended; the part was not deleted.\n"
                                 "What had been joined into '%3' was removed.")
                      .arg(part(2), QString::fromStdString(checksums), destinationFile("movie.avi")));
        EXPECT_FALSE(QFileInfo::exists(destinationFile("movie.avi")));
        EXPECT_EQ(m_messages.shown().back().text, message(MainText::Cancelled));
        EXPECT_EQ(contents(part(2)), "BBBBBb");
    }
}

// .002 is lost and .001 and .003 are listed: answered Yes, the join rebuilds .002 from the recovery
// files and joins the whole run with it, never the two parts alone; only then the delete option
// lets the parts go. Without recovery files the same answer gives what the parts hold and keeps them.
TEST_F(JoinFlow, AListWithAGapJoinsTheRebuiltPartOrKeepsEveryPart) {
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear, true);
    for (const bool recoveryFiles : {true, false}) {
        SCOPED_TRACE(recoveryFiles ? "recovery files" : "none");
        window().fileList()->clearList();
        emptyDestination();
        // 10 bytes in 4-byte parts give .001 AAAA, .002 BBBB and .003 CC.
        const QByteArray original("AAAABBBBCC");
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("original"));
        // The original sits in a subfolder, so the parts' folder holds only what the split wrote.
        const QString source = sourceFile("original/movie.avi", original);
        SplitRequest split;
        split.sourcePath = source.toStdString();
        split.destinationFolder = m_folder.path().toStdString();
        split.partSize = 4;
        split.recoveryParts = recoveryFiles ? 1 : 0;
        RunToTheEnd host;
        ASSERT_EQ(splitFile(split, host).outcome, OperationOutcome::Completed);
        // Part 2 is lost after the split.
        ASSERT_TRUE(QFile::remove(part(2)));
        list({part(1), part(3)});
        m_messages.answer(MessageAnswer::Yes); // join anyway
        m_messages.answer(MessageAnswer::Ok);  // what the join did
        proceedInOfferedFolder();
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        // Without recovery files the join holds what parts 1 and 3 hold: AAAA, then CC.
        EXPECT_EQ(contents(destinationFile("movie.avi")), recoveryFiles ? original : QByteArray("AAAACC"));
        // The delete option removes parts 1 and 3 only when the rebuilt whole was joined.
        for (const int number : {1, 3})
            EXPECT_EQ(QFile::exists(part(number)), !recoveryFiles) << number;
        EXPECT_FALSE(QFile::exists(part(2)));
        // Everything the split wrote beside the parts is removed, so the next case starts with no
        // run.
        for (const QString& name : QDir(m_folder.path()).entryList({"movie.avi.*"}, QDir::Files))
            QFile::remove(QDir(m_folder.path()).filePath(name));
    }
}

// Part 1 alone in the list stands for the run beside it; every other single entry, or part 1 among
// other entries with only it selected, keeps Merge off.
TEST_F(JoinFlow, MergeIsOnForPartOneAloneWhenItsRunLiesBesideIt) {
    // Parts 2 and 3 lie unlisted beside part 1; alone.bin.001 has no .002 beside it.
    sourceFile("movie.avi.002", Second);
    sourceFile("movie.avi.003", Third);
    const QString firstPart = sourceFile("movie.avi.001", First);
    const QString alone = sourceFile("alone.bin.001", First);
    const QString readme = sourceFile("readme.txt", First);
    const struct {
        const char* what;
        QStringList listed;
        int selectedRow; // -1: none
        bool busy;
        bool merge;
    } cases[] = {
        {"part 1 alone", {firstPart}, -1, false, true},
        {"part 1 alone, selected", {firstPart}, 0, false, true},
        {"part 1 alone while busy", {firstPart}, -1, true, false},
        {"part 2 alone", {part(2)}, -1, false, false},
        {"part 1 without a run", {alone}, -1, false, false},
        {"part 1 selected among others", {firstPart, readme}, 0, false, false},
        {"two entries", {firstPart, readme}, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window().fileList()->clearList();
        list(c.listed);
        // With a row selected, Merge judges the selection, here part 1 alone among other entries.
        if (c.selectedRow >= 0)
            window().listView()->selectionModel()->select(window().listView()->model()->index(c.selectedRow, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Busy turns Merge off whatever is listed; it is switched back off at the end of each
        // case.
        window().setBusy(c.busy);
        // The command states follow the list and the selection once events have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(window().toolButton("ToolButton2")->isEnabled(), c.merge);
        EXPECT_EQ(window().menuItem("Zusammenfhren1")->isEnabled(), c.merge);
        EXPECT_EQ(window().menuItem("Zusammenfhren2")->isEnabled(), c.merge);
        window().setBusy(false);
    }
}

// The whole run is joined from part 1 alone; a checksum file beside it is used though not listed,
// and the split's other files beside it are neither joined nor touched.
TEST_F(JoinFlow, PartOneJoinsCheckedWholeRun) {
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear);
    const std::string checksums = QDir(m_folder.path()).filePath("movie.avi.sha256").toStdString();
    const struct {
        const char* what;
        bool checksumFile;
        bool damaged;
    } cases[] = {{"without a checksum file", false, false},
                 {"with a checksum file", true, false},
                 {"with a checksum file and a damaged part", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window().fileList()->clearList();
        emptyDestination();
        // The checksum file from an earlier case is removed, so the first case has none.
        QFile::remove(QString::fromStdString(checksums));
        // Parts 2 and 3 are written fresh in each case; part 1 is the only entry listed.
        sourceFile("movie.avi.002", Second);
        sourceFile("movie.avi.003", Third);
        sourceFile("movie.avi.sh", "#!/bin/sh");
        if (c.checksumFile) {
            ASSERT_EQ(writeChecksumFile(checksums, {{digestOf(First), "movie.avi.001"},
                                                    {digestOf(Second), "movie.avi.002"},
                                                    {digestOf(Third), "movie.avi.003"},
                                                    {digestOf(First + Second + Third), "movie.avi"}}),
                      0);
        }
        if (c.damaged)
            sourceFile("movie.avi.002", "BBBBBb");
        list({sourceFile("movie.avi.001", First)});
        if (c.damaged) {
            m_messages.answer(MessageAnswer::Ok);
            m_messages.answer(MessageAnswer::Ok);
        }
        const std::size_t before = m_messages.shown().size();
        proceedInOfferedFolder();
        press("ToolButton2");

        EXPECT_TRUE(m_dialogs.shown().isEmpty());
        // Part 1 alone brings the whole run beside it into the join list.
        EXPECT_EQ(m_state.JoinList, (QStringList{part(1), part(2), part(3)}));
        // The .sh beside the parts is neither joined nor touched.
        EXPECT_EQ(contents(QDir(m_folder.path()).filePath("movie.avi.sh")), "#!/bin/sh");
        if (c.damaged) {
            ASSERT_EQ(m_messages.shown().size(), before + 2);
            EXPECT_EQ(m_messages.shown()[before].text,
                      QStringLiteral("The part '%1' is damaged: it does not match its checksum in '%2'.\n"
                                     "The join was ended; the part was not deleted.\n"
                                     "What had been joined into '%3' was removed.")
                          .arg(part(2), QString::fromStdString(checksums), destinationFile("movie.avi")));
            EXPECT_FALSE(QFileInfo::exists(destinationFile("movie.avi")));
            continue;
        }
        EXPECT_EQ(m_messages.shown().size(), before);
        EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
        // Without a checksum file the panel shows the idle count for the one listed file.
        EXPECT_EQ(panelText(), c.checksumFile ? "Verified with movie.avi.sha256: movie.avi" : "1 File(s) in list");
        EXPECT_FALSE(m_state.Busy.load());
    }
}

// Another tool's checksum file beside part 1 checks the join too, and the status bar names it; a
// file manager's .crc gives the output the original's name, which the parts lack.
TEST_F(JoinFlow, ForeignCrcChecksAndNamesTheJoin) {
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear);
    const QByteArray whole = First + Second + Third;
    // zlib's CRC-32 of the whole joined content.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(whole.constData()), static_cast<uInt>(whole.size()));
    const struct {
        MainCommand language;
        QString notice;
    } cases[] = {
        {MainCommand::English, "Verified with movie.crc: movie.avi"},
        {MainCommand::German, "Geprüft mit movie.crc: movie.avi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        window().fileList()->clearList();
        // runCommand switches the window's language, so the notice shows in it.
        window().runCommand(c.language);
        emptyDestination();
        sourceFile("movie.002", Second);
        sourceFile("movie.003", Third);
        // The .crc gives the name, the size and the CRC as eight lower-case hex digits with
        // leading zeros, one field per CRLF line.
        sourceFile("movie.crc", QStringLiteral("filename=movie.avi\r\nsize=%1\r\ncrc32=%2\r\n")
                                    .arg(whole.size())
                                    .arg(static_cast<qulonglong>(crc), 8, 16, QChar('0'))
                                    .toUtf8());
        // The parts are named movie.001 to .003, yet the output takes the name movie.avi from the
        // .crc.
        list({sourceFile("movie.001", First)});
        proceedInOfferedFolder();
        const std::size_t before = m_messages.shown().size();
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        EXPECT_EQ(m_messages.shown().size(), before);
        EXPECT_EQ(contents(destinationFile("movie.avi")), whole);
        EXPECT_EQ(panelText(), c.notice);
    }
}

// A gap in the run is asked about as for listed parts, unless a checksum file beside part 1 names
// the run: then the join itself refuses, naming the missing part.
TEST_F(JoinFlow, PartOneGapAskedOrRefused) {
    const std::string checksums = QDir(m_folder.path()).filePath("movie.avi.sha256").toStdString();
    for (const bool checksumFile : {false, true}) {
        SCOPED_TRACE(checksumFile ? "checksum file" : "no checksum file");
        window().fileList()->clearList();
        sourceFile("movie.avi.002", Second);
        // Parts 1, 2 and 4 exist, so 3 is the gap; .004 holds Third's bytes.
        sourceFile("movie.avi.004", Third);
        // The checksum file names .001 to .004, so the whole run, gap included, is known.
        if (checksumFile) {
            ASSERT_EQ(writeChecksumFile(checksums, {{digestOf(First), "movie.avi.001"},
                                                    {digestOf(Second), "movie.avi.002"},
                                                    {digestOf(Third), "movie.avi.003"},
                                                    {digestOf(Third), "movie.avi.004"}}),
                      0);
        }
        list({sourceFile("movie.avi.001", First)});
        const std::size_t before = m_messages.shown().size();
        // Ok closes the join's own refusal; No declines the gap question, so nothing is written.
        m_messages.answer(checksumFile ? MessageAnswer::Ok : MessageAnswer::No);
        proceedInOfferedFolder();
        press("ToolButton2");

        ASSERT_EQ(m_messages.shown().size(), before + 1);
        const QString text = m_messages.shown().back().text;
        // The refusal names the path of the missing part.
        if (checksumFile)
            EXPECT_TRUE(text.contains(part(3))) << text.toStdString();
        else
            EXPECT_EQ(text, OperationTextById(OperationText::MissingParts, Language::English).arg("movie.avi.003"));
        EXPECT_TRUE(destinationNames().isEmpty());
        expectIdle();
    }
}

// What cannot be looked at beside part 1 by the time of the join (its folder, its checksum file)
// ends the join: the user hears which one and why, and nothing is written.
TEST_F(JoinFlow, ALookBesidePartOneThatFailsEndsTheJoinWithItsReason) {
    // A folder replaced by a file fails as Not a directory on the folder path plus a slash. A
    // checksum link that points at itself fails with Too many levels of symbolic links.
    const struct {
        const char* folder;
        bool folderReplaced; // else the checksum file is a link to itself
        const char* looked;  // in the folder
        const char* reason;
    } cases[] = {{"unlisted", true, "/", "Not a directory"},
                 {"looped", false, "/movie.avi.sha256", "Too many levels of symbolic links"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        window().fileList()->clearList();
        const QString folder = QDir(m_folder.path()).filePath(QString::fromLatin1(c.folder));
        ASSERT_TRUE(QDir().mkdir(folder));
        sourceFile(QStringLiteral("%1/movie.avi.002").arg(c.folder), Second);
        // Part 1 is listed while its folder is still intact.
        list({sourceFile(QStringLiteral("%1/movie.avi.001").arg(c.folder), First)});
        if (c.folderReplaced) {
            // The folder is moved away and a file takes its name.
            ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".moved")));
            writeFile(folder, "a file where the folder was");
        } else {
            // A relative link named movie.avi.sha256 that points at that same name.
            ASSERT_TRUE(QFile::link(QStringLiteral("movie.avi.sha256"), folder + QStringLiteral("/movie.avi.sha256")));
        }
        m_messages.answer(MessageAnswer::Ok);
        const std::size_t before = m_messages.shown().size();
        proceedInOfferedFolder();
        press("ToolButton2");

        ASSERT_EQ(m_messages.shown().size(), before + 1);
        // The box names what could not be read and the system's reason, and says that nothing was
        // joined.
        EXPECT_EQ(m_messages.shown().back().text,
                  QStringLiteral("The parts could not be looked for: '%1' cannot be read (%2).\nNothing was joined.")
                      .arg(folder + QString::fromLatin1(c.looked), QString::fromLatin1(c.reason)));
        EXPECT_EQ(m_messages.shown().back().flags, MbExclamationOk);
        EXPECT_TRUE(destinationNames().isEmpty());
        expectIdle();
    }
}

// Part 1 alone, still listed after an interrupted join with the delete option took it: the same
// join resumes without asking about the part whose bytes are in the output.
TEST_F(JoinFlow, PartOneAloneResumesTheInterruptedJoinThatDeletedIt) {
    setJoinSettings(JoinOrderPolicy::AskWhenUnclear, true);
    listParts({1});
    sourceFile("movie.avi.002", Second);
    sourceFile("movie.avi.003", Third);
    // The third field, set here, makes this join delete the parts it has joined, as the
    // deletedParts check confirms.
    JoinRequest interrupted{{part(1).toStdString(), part(2).toStdString(), part(3).toStdString()},
                            destinationFile("movie.avi").toStdString(),
                            true};
    StopAtSecondPart host;
    // Run directly through joinFiles, it stops before part 2 after deleting part 1, so the output
    // holds only First.
    const JoinResult stopped = joinFiles(interrupted, host);
    ASSERT_EQ(stopped.outcome, OperationOutcome::Stopped);
    ASSERT_EQ(stopped.deletion.deletedParts, std::vector<std::string>{part(1).toStdString()});
    // The listed part 1 is gone now, and the command states are refreshed to match.
    window().updateCommandStates();

    proceedInOfferedFolder();
    press("ToolButton2");

    // The resume asks nothing about the deleted part whose bytes the output holds.
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
    EXPECT_EQ(panelText(), "Resumed: movie.avi");
    // With the delete option, parts 2 and 3 are deleted once joined.
    EXPECT_FALSE(QFileInfo::exists(part(2)));
    EXPECT_FALSE(QFileInfo::exists(part(3)));
    EXPECT_FALSE(m_state.Busy.load());
}

// Volumes of an archive join into the archive, and the status bar says which archive it is.
TEST_F(JoinFlow, ArchiveNamedInStatusBar) {
    setJoinSettings(JoinOrderPolicy::NeverAsk);
    // The first volume begins with an eight-byte header placed ahead of First's bytes.
    const QByteArray first = QByteArray("7z\xBC\xAF\x27\x1C\x00\x04", 8) + First;
    const std::string checksums = QDir(m_folder.path()).filePath("backup.7z.sha256").toStdString();
    const struct {
        MainCommand language;
        bool withChecksums;
        QString notice;
    } cases[] = {
        {MainCommand::English, false, "7-Zip archive: backup.7z"},
        {MainCommand::German, false, "7-Zip-Archiv: backup.7z"},
        {MainCommand::English, true, "Verified with backup.7z.sha256: backup.7z (7-Zip archive)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        window().fileList()->clearList();
        window().runCommand(c.language);
        QFile::remove(destinationFile("backup.7z"));
        QStringList listed{sourceFile("backup.7z.001", first), sourceFile("backup.7z.002", Second)};
        if (c.withChecksums) {
            ASSERT_EQ(writeChecksumFile(checksums, {{digestOf(first), "backup.7z.001"},
                                                    {digestOf(Second), "backup.7z.002"},
                                                    {digestOf(first + Second), "backup.7z"}}),
                      0);
            listed.append(QString::fromStdString(checksums));
        }
        list(listed);
        proceedInOfferedFolder();
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        EXPECT_EQ(contents(destinationFile("backup.7z")), first + Second);
        // The panel names the archive. When a listed checksum file verified the join, the verified
        // notice comes first and the archive kind follows in brackets.
        EXPECT_EQ(panelText(), c.notice);
    }
}

// A join that rebuilt a lost part from the recovery files says so in its message box and, for as
// long as the other notices stay, in the status bar, in either language.
TEST_F(JoinFlow, StatusBarCountsRebuiltParts) {
    setJoinSettings(JoinOrderPolicy::NeverAsk);
    QByteArray whole;
    // 40000 bytes of the pattern i * 13 mod 251, split at 10000 bytes into .001 to .004.
    for (int i = 0; i < 40000; ++i)
        whole.append(static_cast<char>(i * 13 % 251));
    const struct {
        MainCommand language;
        QString notice;
    } cases[] = {
        {MainCommand::English, "Rebuilt: 1 part(s), verified"},
        {MainCommand::German, "Repariert: 1 Teil(e), geprüft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        window().fileList()->clearList();
        window().runCommand(c.language);
        emptyDestination();
        SplitRequest split;
        split.sourcePath = sourceFile("movie.avi", whole).toStdString();
        split.destinationFolder = m_folder.path().toStdString();
        split.partSize = 10000;
        // Checksums and one recovery file let the join rebuild a lost part and check it.
        split.checksums = true;
        split.recoveryParts = 1;
        RunToTheEnd host;
        ASSERT_EQ(splitFile(split, host).outcome, OperationOutcome::Completed);
        // Part 3 is lost, and the original beside the parts is removed as well.
        QFile::remove(part(3));
        QFile::remove(QDir(m_folder.path()).filePath("movie.avi"));
        list({part(1)});
        proceedInOfferedFolder();
        m_messages.answer(MessageAnswer::Ok); // the box naming the rebuilt part
        const std::size_t before = m_messages.shown().size();
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        ASSERT_EQ(m_messages.shown().size(), before + 1);
        EXPECT_TRUE(m_messages.shown().back().text.contains("movie.avi.003"));
        EXPECT_EQ(contents(destinationFile("movie.avi")), whole);
        // The notice counts the rebuilt parts and says that the result was verified.
        EXPECT_EQ(panelText(), c.notice);
    }
}

// The next join takes the last one's "Verified" notice off the status bar as it starts: a damaged
// part's box never shows beside the notice of the join before.
TEST_F(JoinFlow, ANewJoinTakesTheLastNoticeOffTheStatusBar) {
    setJoinSettings(JoinOrderPolicy::NeverAsk);
    const std::string checksums = writeSetChecksums();
    listParts({1, 2, 3});
    window().fileList()->AddFileToList(QString::fromStdString(checksums));
    proceedInOfferedFolder();
    press("ToolButton2");
    window().operationRunner().waitForFinished();
    // The first join was verified and says so in the panel.
    ASSERT_EQ(panelText(), "Verified with movie.avi.sha256: movie.avi");

    QFile::remove(destinationFile("movie.avi"));
    // Part 2 is damaged for the second join, so its digest no longer matches.
    sourceFile("movie.avi.002", "BBBBBb");
    QStringList panelWhileShown;
    // Records the panel each time a box shows.
    m_messages.whileShown([&](const ScriptedMessages::Shown&) { panelWhileShown.append(panelText()); });
    // Ok for the damaged-part box, then for the Cancelled box.
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);
    proceedInOfferedFolder();
    press("ToolButton2");
    window().operationRunner().waitForFinished();

    ASSERT_EQ(panelWhileShown.size(), 2);
    for (const QString& shown : panelWhileShown)
        EXPECT_FALSE(shown.startsWith("Verified")) << shown.toStdString();
    // Afterwards the panel counts the three parts and the checksum file.
    EXPECT_EQ(panelText(), "4 File(s) in list");
}

// A stray part beside a set that its checksum file names in full (the user's own movie.avi.009)
// is not offered in the order dialog, which says why beneath the list; the join leaves it alone.
TEST_F(JoinFlow, TheOrderDialogLeavesOutAPartTheChecksumFileDoesNotName) {
    setJoinSettings(JoinOrderPolicy::AlwaysAsk);
    const struct {
        MainCommand language;
        QString note;
    } cases[] = {
        {MainCommand::English,
         "Not in the list, as the checksum file movie.avi.sha256 does not name them: movie.avi.009"},
        {MainCommand::German,
         "Nicht in der Liste, da die Prüfsummendatei movie.avi.sha256 sie nicht nennt: movie.avi.009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        window().fileList()->clearList();
        window().runCommand(c.language);
        emptyDestination();
        const std::string checksums = writeSetChecksums();
        // movie.avi.009 lies beside the set with its own content, and the checksum file does not
        // name it.
        const QString stray = sourceFile("movie.avi.009", "the user's own");
        listParts({1, 2, 3});
        window().fileList()->AddFileToList(stray);
        window().fileList()->AddFileToList(QString::fromStdString(checksums));
        proceedInOfferedFolder();
        m_dialogs.then(QStringLiteral("Form3"), [&](QDialog& dialog) {
            EXPECT_EQ(itemsOf(dialog), (QStringList{part(1), part(2), part(3)}));
            const auto* note = dialog.findChild<QLabel*>(QStringLiteral("Label3"));
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            // Every U+2060 in the label text is removed before the comparison.
            EXPECT_EQ(note->text().remove(QChar(0x2060)), c.note);
            clickButton(dialog, "SpeedButton3");
        });
        press("ToolButton2");
        window().operationRunner().waitForFinished();

        EXPECT_TRUE(m_messages.shown().empty()) << shownTexts().join("|").toStdString();
        EXPECT_EQ(contents(destinationFile("movie.avi")), First + Second + Third);
        // The stray file keeps its content and stays out of the join list.
        EXPECT_EQ(contents(stray), "the user's own");
        EXPECT_EQ(m_state.JoinList, (QStringList{part(1), part(2), part(3)}));
    }
}
