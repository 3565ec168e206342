/*
 * Tests the plain split command end to end. MainCommand::Split asks for a destination through the
 * scripted prompt, then writes numbered parts named after the source with a three-digit suffix,
 * plus batch, shell and checksum files when those settings are on, and reports problems in message
 * boxes answered from a queue. SplitFlow opens a window listing one 3,000,000-byte pattern file.
 * split() runs the command and waits for the worker, so every check after it sees the finished
 * state. Answers and whileShown hooks must be queued before split(), because the boxes open while
 * it runs; the hooks let a test inspect state, or press Stop or Split, while a box is up.
 * expectIdle checks that the window is back to its idle texts and that no files are left open.
 */
#include "OperationFlowFixture.h"

#include "app/frame/MainStatusBar.h"
#include "app/operations/ProgressDisplay.h"
#include "settings/SplitSettings.h"
#include "support/QStringPrinter.h"

#include <QProgressBar>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 PresetPart = 1457664; // preset 0 of a fresh install
// 2 × 1,457,664 = 2,915,328, which leaves 84,672 bytes for the third part.
constexpr qint64 SourceSize = 3000000; // two full parts and a rest

} // namespace

class SplitFlow : public OperationFlowFixture {
protected:
    // A 3,000,000-byte "film.bin" as the only file of the list.
    MainWindow& windowWithSource() {
        MainWindow& window = openFlowWindow();
        m_source = patternFile(QStringLiteral("film.bin"), SourceSize);
        window.fileList()->AddFileToList(m_source);
        return window;
    }

    void split() {
        // waitForFinished blocks until the worker ends, so tests can read files and state right
        // after split().
        m_window->runCommand(MainCommand::Split);
        m_window->operationRunner().waitForFinished();
    }

    QString part(int number) const {
        // The number is padded to three digits, so 3 becomes "film.bin.003" while 1000 stays
        // "film.bin.1000".
        return destinationFile(QStringLiteral("film.bin.%1").arg(number, 3, 10, QChar(u'0')));
    }
    QByteArray sourcePiece(int partNumber) const {
        // mid is clipped at the end of the source, so sourcePiece(3) is the 84,672-byte rest.
        return contents(m_source).mid((partNumber - 1) * PresetPart, PresetPart);
    }
    QString overwriteQuestion(int partNumber) const {
        // The question names the part by its full destination path, not just the file name.
        return message(MainText::ExistsQuestionStart) + part(partNumber) + message(MainText::OverwriteAllEnd);
    }

    // The window is idle again: nothing running, the idle texts back.
    void expectIdle() const {
        EXPECT_FALSE(m_window->operationRunner().isRunning());
        EXPECT_FALSE(m_state.Busy);
        EXPECT_FALSE(m_window->progressDisplay().isRunning());
        EXPECT_EQ(m_window->progressBar()->value(), 0);
        // The file panel reads "1 File(s) in list", so expectIdle suits only tests that list
        // exactly one file.
        EXPECT_EQ(m_window->statusBar1()->panelText(MainStatusBar::FilePanel), "1 File(s) in list");
        EXPECT_EQ(m_window->statusBar1()->panelText(MainStatusBar::PercentPanel), "");
        EXPECT_EQ(m_window->windowTitle(), "Brimvale Parcelon 1.4");
        EXPECT_TRUE(m_window->menuItem("Splitten1")->isEnabled());
        EXPECT_TRUE(openFilesIn(m_destination.path()).isEmpty());
        EXPECT_TRUE(openFilesIn(m_folder.path()).isEmpty());
    }

    QString m_source;
};

TEST_F(SplitFlow, TooSmallFileRefusedFirst) {
    MainWindow& window = openFlowWindow();
    window.fileList()->AddFileToList(patternFile(QStringLiteral("small.bin"), 1000));
    m_messages.answer(MessageAnswer::Ok);
    // The size guard refuses 1000 bytes before the destination prompt, and the check at the end
    // expects this flag to be left set.
    m_state.StopRequested = true; // left over from an earlier stop: the guard does not touch it

    split();

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, "File mußt be splitted in 2 or more files.\nPlease check the settings.");
    EXPECT_EQ(m_messages.shown()[0].caption, "Brimvale Parcelon");
    EXPECT_EQ(m_messages.shown()[0].flags, MbExclamationOk);
    EXPECT_EQ(m_destinationScript.showings(), 0);
    // No destination was chosen, so nothing is remembered as the last folder.
    EXPECT_TRUE(store().Pop("LastDestDir").isEmpty());
    EXPECT_TRUE(destinationNames().isEmpty());
    EXPECT_FALSE(m_state.Busy);
    EXPECT_TRUE(m_state.StopRequested);
}

TEST_F(SplitFlow, WritesIntoChosenFolder) {
    MainWindow& window = windowWithSource();
    // Typed without its closing "/": the parts land inside the folder all the same.
    m_destinationScript.proceedIn(m_destination.path());

    split();

    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(m_destinationScript.showings(), 1);
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002", "film.bin.003", "film.bin.bat",
                                               "film.bin.sh", "film.bin.sha256"}));
    for (int number : {1, 2, 3})
        EXPECT_EQ(contents(part(number)), sourcePiece(number)) << number;
    // 3,000,000 − 2 × 1,457,664 = 84,672 bytes.
    EXPECT_EQ(QFileInfo(part(3)).size(), SourceSize - 2 * PresetPart);
    EXPECT_TRUE(contents(destinationFile("film.bin.sh")).startsWith("#!/bin/sh\n"));
    EXPECT_EQ(m_state.PartNames, QStringList({"film.bin.001", "film.bin.002", "film.bin.003"}));

    // Both delete options are on in a fresh install; the last line has no line break.
    const QList<QByteArray> lines = contents(destinationFile("film.bin.bat")).split('\n');
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines.front(), "echo off\r");
    EXPECT_EQ(lines[3], "echo --  Brimvale Parcelon 1.4 --\r");
    EXPECT_TRUE(lines.contains("copy /b \"film.bin.001\"+\"film.bin.002\"+\"film.bin.003\" \"film.bin.tmp\"\r"));
    EXPECT_TRUE(lines.contains("del \"film.bin.003\"\r"));
    EXPECT_EQ(lines.back(), "del \"film.bin.bat\"");

    // The chosen folder is remembered, and the process's current folder is restored after the
    // split.
    EXPECT_EQ(store().Pop("LastDestDir"), m_destination.path());
    EXPECT_EQ(QDir::currentPath(), m_startFolder);
    EXPECT_FALSE(m_state.StopRequested);
    EXPECT_EQ(contents(m_source).size(), SourceSize);
    expectIdle();
    EXPECT_EQ(window.applicationTitle(), "Brimvale Parcelon 1.4");
}

TEST_F(SplitFlow, ARelativePathCountsFromTheOfferedFolderOnce) {
    windowWithSource();
    store().Push("LastDestDir", destination());
    const QString sub = destinationFile(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(sub));
    // "sub" is resolved against the offered last folder once; a second resolution would create
    // sub/sub, which the test rules out.
    m_destinationScript.proceedIn(QStringLiteral("sub"));

    split();

    EXPECT_EQ(QDir(sub).entryList(QDir::Files, QDir::Name),
              QStringList(
                  {"film.bin.001", "film.bin.002", "film.bin.003", "film.bin.bat", "film.bin.sh", "film.bin.sha256"}));
    EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral("/sub")));
    // The remembered folder becomes the full path of sub, not the relative text that was typed.
    EXPECT_EQ(store().Pop("LastDestDir"), sub);
    EXPECT_EQ(QDir::currentPath(), m_startFolder);
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(SplitFlow, PartSizesFollowSettings) {
    const struct {
        const char* name;
        SplitMode mode;
        int sizeIndex;
        const char* sizeText;
        const char* fileCount;
        qint64 sourceSize;
        QList<qint64> partSizes;
    } cases[] = {
        {"bytes, rest in the last part", SplitMode::BySize, CustomBytesIndex, "4", "2", 10, {4, 4, 2}},
        {"bytes, exact multiple gives an empty part", SplitMode::BySize, CustomBytesIndex, "4", "2", 8, {4, 4, 0}},
        {"kilobytes", SplitMode::BySize, CustomKBIndex, "1", "2", 2500, {1024, 1024, 452}},
        {"count of three", SplitMode::ByCount, 0, "", "3", 10, {3, 3, 3, 1}},
    };
    MainWindow& window = openFlowWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        settings.splitMode = c.mode;
        settings.sizeIndex = c.sizeIndex;
        settings.sizeText = c.sizeText;
        settings.fileCountText = c.fileCount;
        // With no batch or checksum file the destination holds only parts, so the size of every
        // file there is a part size.
        settings.batchFile = false;
        settings.checksumFile = false;
        SaveSettings(store(), settings);
        // A custom size is the one remembered for its unit.
        store().Push("LastIndivSizeBytes", c.sizeIndex == CustomBytesIndex ? c.sizeText : "");
        store().Push("LastIndivSizeKB", c.sizeIndex == CustomKBIndex ? c.sizeText : "");
        // Of several files the selected one is split; the others only keep it company.
        for (const QString& name : destinationNames())
            QFile::remove(destinationFile(name));
        window.fileList()->clearList();
        window.fileList()->AddFilesToList(
            {file("before.bin", 5000), patternFile("data", c.sourceSize), file("after.bin", 5000)});
        const int row = listedNames().indexOf("data");
        ASSERT_GE(row, 0);
        // Only the row of "data" is selected, so it alone is split; the check that the first name
        // is "data.001" confirms this.
        window.listView()->selectionModel()->select(window.fileList()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_destinationScript.proceedIn(destination());

        split();

        EXPECT_TRUE(m_messages.shown().empty());
        QList<qint64> sizes;
        for (const QString& name : destinationNames())
            sizes.append(QFileInfo(destinationFile(name)).size());
        EXPECT_EQ(sizes, c.partSizes);
        EXPECT_EQ(m_state.PartNames.size(), c.partSizes.size());
        // value(0) returns an empty string when nothing was written, so the check fails instead of
        // reading out of range.
        EXPECT_EQ(destinationNames().value(0), "data.001");
    }
}

TEST_F(SplitFlow, CancelledDestinationWritesNothing) {
    windowWithSource();
    QTemporaryDir other;
    store().Push("LastDestDir", destination());
    // The prompt is cancelled with another folder typed in; neither that folder nor the offered
    // one may receive files, and the last folder stays as it was.
    m_destinationScript.cancel(other.path() + u'/');
    // Earlier state is planted here: the part names must survive the cancel, while the stop flag
    // must be cleared by it, unlike the size guard, which leaves it set.
    m_state.PartNames = QStringList{"earlier.001"};
    m_state.StopRequested = true;

    split();

    EXPECT_EQ(m_destinationScript.showings(), 1);
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(store().Pop("LastDestDir"), destination());
    EXPECT_TRUE(destinationNames().isEmpty());
    EXPECT_TRUE(QDir(other.path()).isEmpty());
    EXPECT_EQ(QDir::currentPath(), m_startFolder);
    EXPECT_EQ(m_state.PartNames, QStringList{"earlier.001"});
    EXPECT_FALSE(m_state.StopRequested);
    expectIdle();
}

TEST_F(SplitFlow, OneYesOverwritesAllParts) {
    MainWindow& window = windowWithSource();
    writeFile(part(1), "old first part, longer than nothing");
    writeFile(part(3), "old third part");
    m_destinationScript.proceedIn(destination());
    // One Yes covers every existing part, so part 3 is overwritten without a second question.
    m_messages.answer(MessageAnswer::Yes);
    bool busyWhileAsked = false;
    m_messages.whileShown([&](const ScriptedMessages::Shown&) {
        busyWhileAsked = m_state.Busy;
        // A second Split while the first is running must open nothing: the checks expect a single
        // question and one destination prompt.
        window.runCommand(MainCommand::Split); // refused while the split runs
    });

    split();

    ASSERT_EQ(shownTexts(), QStringList{overwriteQuestion(1)});
    EXPECT_EQ(m_messages.shown()[0].flags, MbExclamationYesNo);
    EXPECT_EQ(m_messages.shown()[0].caption, "Brimvale Parcelon");
    EXPECT_TRUE(busyWhileAsked);
    EXPECT_EQ(m_destinationScript.showings(), 1);
    for (int number : {1, 2, 3})
        EXPECT_EQ(contents(part(number)), sourcePiece(number)) << number;
    EXPECT_TRUE(QFileInfo::exists(destinationFile("film.bin.bat")));
    expectIdle();
}

TEST_F(SplitFlow, OverwriteRemovesProvenHigherParts) {
    windowWithSource();
    // 6,000,000 bytes make five parts, since four parts hold 5,830,656 and the rest of 169,344
    // forms a fifth.
    patternFile(QStringLiteral("film.bin"), 6000000); // five parts first
    m_destinationScript.proceedIn(destination());
    split();
    ASSERT_TRUE(m_messages.shown().empty());
    // The source shrinks back to three parts, so parts 004 and 005 from the earlier split are now
    // surplus.
    patternFile(QStringLiteral("film.bin"), SourceSize);
    writeFile(destinationFile("film.bin.1000"), "the user's own");
    // The link points at a name that does not exist; it must stay after the split, as must
    // "film.bin.1000".
    ASSERT_TRUE(QFile::link(destinationFile("elsewhere"), part(6))); // a link is never removed
    m_destinationScript.proceedIn(destination());
    m_messages.answer(MessageAnswer::Yes);
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);

    split();

    ASSERT_EQ(m_messages.shown().size(), 3u);
    // The checksum file is asked about before the parts; a Yes holds for every file after it.
    EXPECT_EQ(m_messages.shown()[0].text, message(MainText::ExistsQuestionStart) + destinationFile("film.bin.sha256") +
                                              message(MainText::OverwriteAllEnd));
    // Parts 004 and 005 are gone from the final listing, and this information box names them.
    EXPECT_TRUE(m_messages.shown()[1].text.endsWith(":\nfilm.bin.004\nfilm.bin.005"))
        << m_messages.shown()[1].text.toStdString();
    EXPECT_EQ(m_messages.shown()[1].flags, MbInformationOk);
    // Higher-numbered files that were kept, here 006 and 1000, are listed in a warning box.
    EXPECT_TRUE(m_messages.shown()[2].text.contains(":\nfilm.bin.006\nfilm.bin.1000\n"))
        << m_messages.shown()[2].text.toStdString();
    EXPECT_EQ(m_messages.shown()[2].flags, MbExclamationOk);
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002", "film.bin.003", "film.bin.006",
                                               "film.bin.1000", "film.bin.bat", "film.bin.sh", "film.bin.sha256"}));
    for (int number : {1, 2, 3})
        EXPECT_EQ(contents(part(number)), sourcePiece(number)) << number;
    expectIdle();
}

TEST_F(SplitFlow, UnprovenHigherPartsAskedBeforeWriting) {
    windowWithSource();
    // The checksum file is turned off, so the first box is the question about the higher parts and
    // not about a checksum file.
    store().Push("ChecksumFile", "0");
    bool nothingWrittenWhileAsked = false;
    m_messages.whileShown([&](const ScriptedMessages::Shown& box) {
        if (box.flags == MbExclamationYesNo)
            nothingWrittenWhileAsked = destinationNames() == QStringList({"film.bin.004", "film.bin.009"});
    });
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "yes" : "no");
        for (const QString& name : destinationNames())
            QFile::remove(destinationFile(name));
        writeFile(part(4), "the user's own");
        writeFile(part(9), "the user's own too");
        m_destinationScript.proceedIn(destination());
        // Each pass answers the question first, then the box that follows: Cancelled after No, the
        // list of kept files after Yes.
        m_messages.answer(goOn ? MessageAnswer::Yes : MessageAnswer::No);
        m_messages.answer(MessageAnswer::Ok);
        const std::size_t first = m_messages.shown().size();
        nothingWrittenWhileAsked = false;

        split();

        ASSERT_EQ(m_messages.shown().size(), first + 2);
        const ScriptedMessages::Shown& question = m_messages.shown()[first];
        // The question lists the full paths of both planted files, each followed by a line break.
        EXPECT_TRUE(question.text.contains(part(4) + "\n" + part(9) + "\n")) << question.text.toStdString();
        EXPECT_EQ(question.flags, MbExclamationYesNo);
        EXPECT_TRUE(nothingWrittenWhileAsked);
        EXPECT_EQ(contents(part(4)), "the user's own");
        EXPECT_EQ(contents(part(9)), "the user's own too");
        const QString after = m_messages.shown()[first + 1].text;
        if (goOn) {
            EXPECT_TRUE(after.contains(":\nfilm.bin.004\nfilm.bin.009\n")) << after.toStdString();
            EXPECT_EQ(contents(part(3)), sourcePiece(3));
        } else {
            EXPECT_EQ(after, message(MainText::Cancelled));
            EXPECT_EQ(destinationNames(), QStringList({"film.bin.004", "film.bin.009"}));
        }
    }
    expectIdle();
}

TEST_F(SplitFlow, NoToTheOverwriteQuestionStopsWithTheEarlierPartsKept) {
    windowWithSource();
    writeFile(part(2), "old second part");
    m_destinationScript.proceedIn(destination());
    // The Ok answers the Cancelled box that follows No.
    m_messages.answer(MessageAnswer::No);
    m_messages.answer(MessageAnswer::Ok);

    split();

    ASSERT_EQ(shownTexts(), QStringList({overwriteQuestion(2), message(MainText::Cancelled)}));
    EXPECT_EQ(m_messages.shown()[1].flags, MbStopOk);
    EXPECT_EQ(contents(part(1)), sourcePiece(1));
    EXPECT_EQ(contents(part(2)), "old second part");
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002"}));
    // Only part 1 was written in this run, so it alone is recorded; the existing part 2 is not.
    EXPECT_EQ(m_state.PartNames, QStringList{"film.bin.001"});
    EXPECT_TRUE(m_state.StopRequested) << "set by the Stop command, cleared by the next operation";
    expectIdle();
}

TEST_F(SplitFlow, StopAsksFirstKeepsWritten) {
    MainWindow& window = windowWithSource();
    // Without hashing, the kernel copies a whole part in one chunk, so the stop comes between parts.
    store().Push("ChecksumFile", "0");
    // The question for part 2 holds the worker at a known point while Stop is pressed.
    writeFile(part(2), "old second part");
    m_destinationScript.proceedIn(destination());
    // Answers are taken as the boxes close: the stop box (opened over the question) first.
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Yes);
    QString fileWhileCopying;
    QString captionWhileCopying;
    bool busyWhileStopBox = true;
    bool displayWhileStopBox = true;
    bool runningWhileStopBox = false;
    bool secondPartWrittenWhileStopBox = true;
    m_messages.whileShown([&](const ScriptedMessages::Shown& box) {
        if (box.text == overwriteQuestion(2)) {
            // Part 1 has been copied but the question for part 2 has not been answered, so the
            // panel shows the name of part 1 without its path.
            fileWhileCopying = window.statusBar1()->panelText(MainStatusBar::FilePanel);
            window.progressDisplay().tick();
            // After the tick, the title shows the share copied: 1,457,664 of 3,000,000 bytes is
            // 48.6 per cent, shown as a whole number.
            captionWhileCopying = window.windowTitle();
            window.runCommand(MainCommand::Stop);
        } else {
            // While the stop box is up, the window already shows idle even though the worker is
            // still running and part 2 is still the old file.
            busyWhileStopBox = m_state.Busy;
            displayWhileStopBox = window.progressDisplay().isRunning();
            runningWhileStopBox = window.operationRunner().isRunning();
            secondPartWrittenWhileStopBox = contents(part(2)) != "old second part";
        }
    });

    split();

    ASSERT_EQ(shownTexts(), QStringList({overwriteQuestion(2), message(MainText::Cancelled)}));
    EXPECT_EQ(fileWhileCopying, "film.bin.001");
    EXPECT_EQ(captionWhileCopying, "Brimvale Parcelon 1.4 - 48%");
    EXPECT_FALSE(busyWhileStopBox);
    EXPECT_FALSE(displayWhileStopBox);
    EXPECT_TRUE(runningWhileStopBox);
    EXPECT_FALSE(secondPartWrittenWhileStopBox);
    // The worker went on to its next chunk boundary only after the box had closed.
    EXPECT_EQ(contents(part(1)), sourcePiece(1));
    EXPECT_EQ(contents(part(2)), sourcePiece(2));
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002"}));
    EXPECT_EQ(m_state.PartNames, QStringList({"film.bin.001", "film.bin.002"}));
    // After the stop box closes, the question is answered Yes, part 2 is written, and the worker
    // stops at the next chunk boundary.
    EXPECT_FALSE(m_state.StopRequested) << "the split took the request over";
    expectIdle();
}

TEST_F(SplitFlow, WriteErrorReportedWithReason) {
    windowWithSource();
    // Writes through this link fail with ENOSPC, which makes the error box include the system's
    // reason text.
    ASSERT_TRUE(QFile::link("/dev/full", part(2)));
    m_destinationScript.proceedIn(destination());
    m_messages.answer(MessageAnswer::Yes); // overwrite the existing part 2
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);

    split();

    ASSERT_EQ(shownTexts(), QStringList({overwriteQuestion(2),
                                         message(MainText::WriteError) + "\n\n" + part(2) + ": " +
                                             QString::fromLocal8Bit(std::strerror(ENOSPC)),
                                         message(MainText::Cancelled)}));
    EXPECT_EQ(m_messages.shown()[1].flags, MbExclamationOk);
    EXPECT_EQ(m_messages.shown()[2].flags, MbStopOk);
    EXPECT_EQ(contents(part(1)), sourcePiece(1));
    // The link itself must survive; only the write into it fails.
    EXPECT_EQ(QFileInfo(part(2)).symLinkTarget(), "/dev/full");
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002"}));
    // Part 2 is recorded even though writing it failed.
    EXPECT_EQ(m_state.PartNames, QStringList({"film.bin.001", "film.bin.002"}));
    EXPECT_TRUE(m_state.StopRequested);
    expectIdle();
}

TEST_F(SplitFlow, GoneSourceReportedByName) {
    windowWithSource();
    // The source is removed after it was listed, so the failure appears only once the split tries
    // to read it.
    ASSERT_TRUE(QFile::remove(m_source));
    m_destinationScript.proceedIn(destination());
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);

    split();

    // The read error names the source by path and adds the system's text for ENOENT, and the
    // Cancelled box follows it.
    ASSERT_EQ(shownTexts(), QStringList({QStringLiteral("The file '%1' could not be read:\n%2")
                                             .arg(m_source, QString::fromLocal8Bit(std::strerror(ENOENT))),
                                         message(MainText::Cancelled)}));
    EXPECT_TRUE(destinationNames().isEmpty());
    EXPECT_TRUE(m_state.PartNames.isEmpty());
    expectIdle();
}

// Closing the window while a split copies asks first: Yes stops it as the Stop command does (its
// box, its files closed and kept) before the window goes; No lets it run on to its end.
TEST_F(SplitFlow, ClosingTheWindowAsksBeforeItStopsTheSplit) {
    const struct {
        MainCommand language;
        MessageAnswer answer;
        QString question;
    } cases[] = {
        {MainCommand::English, MessageAnswer::Yes, "An operation is running. Stop it and close?"},
        {MainCommand::German, MessageAnswer::Yes, "Ein Vorgang läuft. Ihn abbrechen und schließen?"},
        {MainCommand::English, MessageAnswer::No, "An operation is running. Stop it and close?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question.toStdString() + (c.answer == MessageAnswer::Yes ? " yes" : " no"));
        // Each case opens a new window; the list is refilled after switching language.
        MainWindow& window = windowWithSource();
        window.fileList()->clearList();
        window.runCommand(c.language);
        window.fileList()->AddFileToList(m_source);
        m_destinationScript.proceedIn(destination());
        // The worker waits after its first chunk, which is the whole first part when nothing is hashed.
        store().Push("ChecksumFile", "0");
        // hold() keeps the worker waiting after its first chunk, so the close comes while the
        // split is still running.
        window.operationRunner().hold();
        window.runCommand(MainCommand::Split);
        ASSERT_TRUE(window.operationRunner().isRunning());
        const std::size_t before = m_messages.shown().size();
        m_messages.answer(c.answer);
        // With Yes, the Cancelled box follows the question and needs its own answer.
        if (c.answer == MessageAnswer::Yes)
            m_messages.answer(MessageAnswer::Ok);

        window.close();

        ASSERT_GE(m_messages.shown().size(), before + 1);
        EXPECT_EQ(m_messages.shown()[before].text, c.question);
        EXPECT_EQ(m_messages.shown()[before].flags, MbQuestionYesNo);
        if (c.answer == MessageAnswer::Yes) {
            EXPECT_FALSE(window.isVisible());
            EXPECT_FALSE(window.operationRunner().isRunning());
            ASSERT_EQ(m_messages.shown().size(), before + 2);
            EXPECT_EQ(m_messages.shown()[before + 1].text, message(MainText::Cancelled));
            EXPECT_TRUE(openFilesIn(m_destination.path()).isEmpty());
            EXPECT_TRUE(openFilesIn(m_folder.path()).isEmpty());
            // Only the first part, written before the hold, remains, and it is complete.
            EXPECT_EQ(destinationNames(), QStringList{"film.bin.001"});
            EXPECT_EQ(contents(part(1)), sourcePiece(1));
            // Unlike a stop through the Stop command, closing the window with Yes leaves no part
            // names recorded.
            EXPECT_TRUE(m_state.PartNames.isEmpty());
        } else {
            EXPECT_TRUE(window.isVisible());
            // With No the window stays open and the held worker must run to its end before the
            // remaining parts can be checked.
            window.operationRunner().waitForFinished();
            EXPECT_EQ(m_messages.shown().size(), before + 1);
            EXPECT_EQ(contents(part(2)), sourcePiece(2));
            EXPECT_EQ(contents(part(3)), contents(m_source).mid(2 * PresetPart));
            expectIdle();
        }
        // Drops this case's window and removes its parts, so the next case starts with an empty
        // destination.
        m_window.reset();
        for (const QString& name : destinationNames())
            ASSERT_TRUE(QFile::remove(destinationFile(name)));
    }
}
