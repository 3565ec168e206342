/*
 * Tests the message service that the program shows boxes and asks for input through. A
 * ScriptedMessages object replaces MessageService::current() while it exists, answers from its
 * queue and records every request; once it is destroyed, current() is a DialogMessageService
 * again. The tests of real boxes queue a zero-delay timer before the blocking showMessage call.
 * The timer fires inside the box's modal loop, reads the box as the active modal widget and clicks
 * a button to end it. The tests also cover the button language, how long texts are cut down and
 * moved into the details, and line breaking of file names.
 */
#include "support/LanguagePrinter.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MessageService, ScriptedServiceAnswersAndRecordsWhileInstalled) {
    {
        // Installation follows the object's lifetime: leaving the inner block removes the script,
        // which the check after the block confirms.
        ScriptedMessages script;
        script.answer(MessageAnswer::No);
        // A queued std::nullopt stands for a cancelled input, so inputText below returns no value.
        script.answerInput(std::nullopt);
        EXPECT_EQ(&MessageService::current(), &script);
        EXPECT_EQ(MessageService::current().showMessage("text", "caption", MbQuestionYesNo), MessageAnswer::No);
        EXPECT_FALSE(MessageService::current().inputText("cap", "prompt", "default").has_value());
        // Both calls are recorded, the message and the input request, so there are exactly two
        // entries.
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].flags, MbQuestionYesNo);
        // Exactly the two queued answers were consumed, so none are left over.
        EXPECT_TRUE(script.allAnswersUsed());
    }
    EXPECT_NE(dynamic_cast<DialogMessageService*>(&MessageService::current()), nullptr);
}

TEST(MessageService, RealBoxesSpeakLanguageReportButton) {
    struct Case {
        Language language;
        QStringList buttons;
    };
    for (const Case& c :
         {Case{Language::German, {"&Ja", "&Nein", "Abbrechen"}}, Case{Language::English, {"&Yes", "&No", "Cancel"}}}) {
        // setButtonLanguage is static and outlives this loop. The English call after the loop
        // resets it so that later tests see English buttons.
        DialogMessageService::setButtonLanguage(c.language);
        QStringList seen;
        // This runs inside showMessage's modal loop, because the zero timer is queued before the
        // box opens.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                seen.append(button->text());
            // Clicking No ends the modal loop, so showMessage returns MessageAnswer::No, which is
            // checked below.
            box->button(QMessageBox::No)->click();
        });
        DialogMessageService boxes;
        EXPECT_EQ(boxes.showMessage("text", "caption", MbExclamationYesNoCancel), MessageAnswer::No);
        // Both lists are sorted, so only the set of labels is compared and not their order in the
        // box.
        seen.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(seen, expected) << c.language;
    }
    DialogMessageService::setButtonLanguage(Language::English);
}

// 1,500 deleted parts in one box: its buttons stay on the screen, and every part can be read.
TEST(MessageService, ALongTextShowsItsEndsAndTheWholeTextAsDetails) {
    // Builds a heading, one line per part with the number padded to three digits (1 becomes 001,
    // while 1500 keeps four digits), and a closing line.
    const auto listOf = [](int parts) {
        QStringList lines{QStringLiteral("These parts have been deleted already:")};
        for (int part = 1; part <= parts; ++part)
            lines.append(QStringLiteral("'/data/movie.avi.%1'").arg(part, 3, 10, QLatin1Char('0')));
        lines.append(QStringLiteral("Repeat the same join with the same parts to resume it."));
        return lines.join(u'\n');
    };
    // Five parts fit in the box as they are. With 1500 parts the text is cut down and placed in
    // full in the details.
    for (const int parts : {5, 1500}) {
        const QString text = listOf(parts);
        QString shown;
        QString details;
        bool fitsTheScreen = false;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // As it reads: the word joiners that keep names whole are not seen.
            shown = box->text().remove(QChar(0x2060));
            details = box->detailedText();
            // The box counts as fitting when its whole frame, title included, is no taller than
            // the screen's available area.
            fitsTheScreen = box->frameGeometry().height() <= box->screen()->availableGeometry().height();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            box->button(QMessageBox::Ok)->click();
        });
        DialogMessageService boxes;
        boxes.showMessage(text, QStringLiteral("caption"), MbExclamationOk);
        EXPECT_TRUE(fitsTheScreen) << parts;
        // A short text is shown unchanged apart from the word joiners, and the box has no details.
        if (parts == 5) {
            EXPECT_EQ(shown, text);
            EXPECT_TRUE(details.isEmpty());
            continue;
        }
        // The details carry the text exactly as it was passed in, word joiners absent.
        EXPECT_EQ(details, text);
        // The details button keeps its own text.
        EXPECT_EQ(buttons.count(QStringLiteral("OK")), 1) << buttons.join(u", ").toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("These parts have been deleted already:\n'/data/movie.avi.001'")));
        EXPECT_TRUE(shown.endsWith(QStringLiteral("'/data/movie.avi.1500'\nRepeat the same join with the same parts "
                                                  "to resume it.")));
        // The text has 1502 lines (the heading, 1500 parts and the closing line). With 1480 lines
        // moved to the details, 22 lines stay in the box, taken from both ends.
        EXPECT_TRUE(shown.contains(QStringLiteral("1480 more lines are in the details"))) << shown.toStdString();
    }
}

// However narrow the box, its lines break only at blanks: never inside "movie.avi.002.damaged".
TEST(MessageService, NamesInABoxWrapOnlyAtBlanks) {
    // The paths are full of dots and slashes, where a line-breaking algorithm could otherwise
    // split a name.
    const QString text = QStringLiteral("Rebuilt: /home/u/movie.avi.002 (the damaged file is kept as "
                                        "/home/u/movie.avi.002.damaged)");
    // Taking out every U+2060 gives back the input, so withUnbrokenNames only inserts word
    // joiners.
    const QString shown = withUnbrokenNames(text);
    QString readable = shown;
    readable.remove(QChar(0x2060));
    EXPECT_EQ(readable, text);
    // The widths run from very narrow to wide, so the text is forced to break several times at
    // each width.
    for (const int width : {60, 90, 120, 160, 200, 260}) {
        SCOPED_TRACE(width);
        QTextLayout layout(shown, QApplication::font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // Lines are created until the layout runs out of text, each given the same width.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        // The loop starts at the second line because the first has no preceding character. Every
        // later line must begin right after a whitespace character.
        for (int i = 1; i < layout.lineCount(); ++i) {
            const int start = layout.lineAt(i).textStart();
            EXPECT_TRUE(shown[start - 1].isSpace()) << shown.left(start).toStdString();
        }
    }
}
