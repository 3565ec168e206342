/*
 * Runs the special split command ("Spezial1") end to end through the fixture's scripted dialogs
 * and checks the written parts, the messages shown and the return to idle. Each test first queues
 * reactions for the "Form5" dialog, the destination prompt and any message boxes, and only then
 * triggers the command, because those dialogs open inside trigger. expectSpecialSplitDialog clears
 * the dialog's position list, types in the given rows, picks how positions are counted and
 * confirms. All contents are compared against sourceBytes, so a part that starts or ends one byte
 * off fails the comparison.
 */
#include "DialogFlowFixture.h"

#include "texts/OperationTexts.h"

#include <QRadioButton>
#include <QTreeWidget>

namespace {

// One row typed into the dialog: the position text goes into Edit2 and the part name into Edit3,
// both passed as literal strings.
struct Entry {
    const char* position;
    const char* name;
};

// 300 bytes, no two neighbours alike, so a part cut one byte off shows.
QByteArray sourceBytes() {
    QByteArray bytes;
    // Each byte is one more than the one before it, modulo 251, so neighbours always differ; for
    // example, index 250 gives 250 and index 251 wraps to 0.
    for (int index = 0; index < 300; ++index)
        bytes.append(static_cast<char>(index % 251));
    return bytes;
}

} // namespace

class SpecialSplitFlow : public DialogFlowFixture {
protected:
    void SetUp() override {
        DialogFlowFixture::SetUp();
        // The source is listed as the only file, so it sits at row 0 for tests that add more files
        // later.
        m_source = sourceFile("source.bin", sourceBytes());
        list({m_source});
    }

    // Fills the special split dialog with `entries` alone, counting from the start or from the
    // end of the previous part, and proceeds. The dialog must show the size of the file to split.
    void expectSpecialSplitDialog(const std::vector<Entry>& entries, bool fromStart, const QString& shownSize = "300") {
        // Captures by value because the lambda runs later, inside trigger, after this helper has
        // returned and its arguments are gone.
        m_dialogs.then("Form5", [=](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit1")->text(), shownSize);
            auto* list = dialog.findChild<QTreeWidget*>("ListView1");
            // The dialog may open with rows already listed; the loop selects the first row and
            // removes it with SpeedButton2, ending only once each click has taken a row out.
            while (list->topLevelItemCount() > 0) {
                list->setCurrentItem(list->topLevelItem(0));
                clickButton(dialog, "SpeedButton2");
            }
            // Rows are added in the given order, and that order is the order in which the parts
            // are expected.
            for (const Entry& entry : entries) {
                dialog.findChild<QLineEdit*>("Edit2")->setText(entry.position);
                dialog.findChild<QLineEdit*>("Edit3")->setText(entry.name);
                clickButton(dialog, "SpeedButton1");
            }
            dialog.findChild<QRadioButton*>(fromStart ? "RadioButton1" : "RadioButton2")->setChecked(true);
            clickButton(dialog, "SpeedButton5");
        });
    }

    QString m_source;
};

TEST_F(SpecialSplitFlow, PartsBeginExactlyAtTheListedPositions) {
    const QByteArray bytes = sourceBytes();
    // With positions counted from the previous part, 0, 100 and 50 make the parts begin at 0, 100
    // and 150, giving sizes 100, 50 and 150 up to byte 300.
    const struct {
        bool fromStart;
        std::vector<Entry> entries;
        int firstByte;
        std::vector<int> sizes;
    } cases[] = {
        {true, {{"0", "a.bin"}, {"100", "b.bin"}, {"200", "c.bin"}}, 0, {100, 100, 100}},
        {false, {{"0", "a.bin"}, {"100", "b.bin"}, {"50", "c.bin"}}, 0, {100, 50, 150}},
        // The bytes before the first position are in no part.
        {true, {{"10", "a.bin"}, {"100", "b.bin"}}, 10, {90, 200}},
        // Counted from the previous part, each position is the length of the part before.
        {false, {{"10", "a.bin"}, {"100", "b.bin"}, {"50", "c.bin"}}, 10, {100, 50, 140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstByte << (c.fromStart ? " from start" : " from previous"));
        // The destination is emptied for each case, so the file count at the end sees only this
        // case's parts.
        emptyDestination();
        expectSpecialSplitDialog(c.entries, c.fromStart);
        proceedInOfferedFolder();
        trigger("Spezial1");

        // begin advances by each expected size, so the listed parts must follow one another with
        // no gap from firstByte onward.
        qsizetype begin = c.firstByte;
        for (std::size_t index = 0; index < c.entries.size(); ++index) {
            const QString name = c.entries[index].name;
            EXPECT_EQ(contents(destinationFile(name)), bytes.mid(begin, c.sizes[index])) << name.toStdString();
            begin += c.sizes[index];
        }
        EXPECT_EQ(destinationNames().size(), static_cast<qsizetype>(c.entries.size()));
        EXPECT_TRUE(m_messages.shown().empty());
        expectIdle();
    }
}

TEST_F(SpecialSplitFlow, OfTwoListedFilesTheSelectedOneIsSplit) {
    // Selected while it is the only file, the command stays offered as the list grows.
    select(1);
    // The second file is 500 bytes, which is why the dialog must show "500"; cutting at 400 leaves
    // parts of 400 and 100 bytes.
    const QByteArray other = sourceBytes() + sourceBytes().left(200);
    list({sourceFile("other.bin", other)});
    // Row 1 is other.bin because the source was listed first at row 0.
    window().listView()->selectionModel()->select(window().fileList()->index(1, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Lets queued events run so the window sees the new selection before the command starts.
    QCoreApplication::processEvents();
    expectSpecialSplitDialog({{"0", "a.bin"}, {"400", "b.bin"}}, true, "500");
    proceedInOfferedFolder();
    trigger("Spezial1");

    EXPECT_EQ(contents(destinationFile("a.bin")), other.left(400));
    EXPECT_EQ(contents(destinationFile("b.bin")), other.mid(400));
    expectIdle();
}

TEST_F(SpecialSplitFlow, EntryNamingSourceRefused) {
    // The parts would go into the source's own folder.
    expectSpecialSplitDialog({{"0", "first.bin"}, {"100", "source.bin"}}, true);
    // The chosen destination is the source's own folder, so a part named "source.bin" would be
    // written over the input.
    m_destinationScript.proceedIn(m_folder.path() + u'/');
    // Queued in advance for the refusal box; the test expects it to be the only box shown.
    m_messages.answer(MessageAnswer::Ok);
    trigger("Spezial1");

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              OperationTextById(OperationText::OutputIsInput, window().language()).arg(m_source, m_source));
    EXPECT_EQ(m_messages.shown()[0].flags, MbExclamationOk);
    // The source is unchanged and the first part is absent, which shows the refusal happens before
    // anything is written.
    EXPECT_EQ(contents(m_source), sourceBytes());
    EXPECT_FALSE(QFile::exists(QDir(m_folder.path()).filePath("first.bin")));
    expectIdle();
}

TEST_F(SpecialSplitFlow, TwoEntriesOneFileRefused) {
    emptyDestination();
    // A name with a folder ("./a.bin") is refused by the dialog itself.
    expectSpecialSplitDialog({{"0", "a.bin"}, {"100", "b.bin"}, {"200", "a.bin"}}, true);
    proceedInOfferedFolder();
    m_messages.answer(MessageAnswer::Ok);
    trigger("Spezial1");

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, OperationTextById(OperationText::SameOutputTwice, window().language())
                                              .arg(destinationFile("a.bin"), destinationFile("a.bin")));
    EXPECT_TRUE(destinationNames().isEmpty());
    expectIdle();
}

TEST_F(SpecialSplitFlow, AnExistingPartIsAskedAboutWithItsFullPath) {
    const QByteArray bytes = sourceBytes();
    const QByteArray old("old");
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite);
        emptyDestination();
        writeFile(destinationFile("b.bin"), old);
        // The message log keeps growing across loop passes, so this pass's boxes are read from
        // index before onward.
        const std::size_t before = m_messages.shown().size();
        QString panelWhileAsked;
        // Records the status panel only at the first box, which is the question about b.bin.
        m_messages.whileShown([&](const ScriptedMessages::Shown&) {
            if (panelWhileAsked.isEmpty())
                panelWhileAsked = panelText();
        });
        m_messages.answer(overwrite ? MessageAnswer::Yes : MessageAnswer::No);
        // With No the split stops and opens a second box, which needs its own answer.
        if (!overwrite)
            m_messages.answer(MessageAnswer::Ok);
        expectSpecialSplitDialog({{"0", "a.bin"}, {"100", "b.bin"}, {"200", "c.bin"}}, true);
        proceedInOfferedFolder();
        trigger("Spezial1");

        // Yes gives only the question; No gives the question plus the stop box.
        ASSERT_EQ(m_messages.shown().size(), before + (overwrite ? 1 : 2));
        EXPECT_EQ(m_messages.shown()[before].text, message(MainText::ExistsQuestionStart) + destinationFile("b.bin") +
                                                       message(MainText::OverwriteAllEnd));
        EXPECT_EQ(m_messages.shown()[before].flags, MbExclamationYesNo);
        // The part being written shows with its whole path.
        EXPECT_EQ(panelWhileAsked, destinationFile("a.bin"));
        EXPECT_EQ(contents(destinationFile("a.bin")), bytes.mid(0, 100));
        if (overwrite) {
            EXPECT_EQ(contents(destinationFile("b.bin")), bytes.mid(100, 100));
            EXPECT_EQ(contents(destinationFile("c.bin")), bytes.mid(200));
        } else {
            expectStoppedLast();
            EXPECT_EQ(contents(destinationFile("b.bin")), old);
            EXPECT_FALSE(QFile::exists(destinationFile("c.bin")));
        }
        expectIdle();
        // Clears the hook so it does not run again in the next pass.
        m_messages.whileShown({});
    }
}

TEST_F(SpecialSplitFlow, CancellingADialogEndsWithoutAMessage) {
    for (const bool atDestination : {false, true}) {
        SCOPED_TRACE(atDestination);
        if (atDestination) {
            expectSpecialSplitDialog({{"0", "a.bin"}}, true);
            m_destinationScript.cancel();
        } else {
            // SpeedButton6 closes the split dialog without confirming, so the destination prompt
            // never opens.
            m_dialogs.then("Form5", [](QDialog& dialog) { clickButton(dialog, "SpeedButton6"); });
        }
        trigger("Spezial1");

        EXPECT_TRUE(destinationNames().isEmpty());
        EXPECT_TRUE(m_messages.shown().empty());
        expectIdle();
    }
}

TEST_F(SpecialSplitFlow, ShrunkSourceIsReported) {
    m_dialogs.then("Form5", [this](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit2")->setText("100");
        dialog.findChild<QLineEdit*>("Edit3")->setText("a.bin");
        clickButton(dialog, "SpeedButton1");
        // Checked against the listed 300 bytes; the file loses most of them before the cut.
        writeFile(m_source, sourceBytes().left(50));
        clickButton(dialog, "SpeedButton5");
    });
    proceedInOfferedFolder();
    m_messages.answer(MessageAnswer::Ok);
    trigger("Spezial1");

    EXPECT_EQ(shownTexts(), QStringList{OperationTextById(OperationText::NothingCut, window().language())});
    EXPECT_TRUE(destinationNames().isEmpty());
    expectIdle();
}
