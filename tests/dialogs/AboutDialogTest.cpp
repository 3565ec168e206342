/*
 * Checks the about dialog: switching language changes the captions and web address while the fixed
 * labels keep their text; the icon is loaded; clicked link labels and direct opener calls are
 * recorded by OpenedUrls; Enter accepts; every visible text meets the readable contrast ratio on a
 * light and a dark palette.
 */
#include "dialogs/AboutDialog.h"

#include "DialogChildrenAndCaptions.h"
#include "components/enhancedform/TEFCaptionContrast.h"
#include "components/html/TBHTML.h"
#include "dialogs/AboutDialogTexts.h"
#include "support/OpenedUrls.h"
#include "support/ScriptedMessages.h"
#include "texts/ProgramIdentity.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
void click(QWidget* widget) {
    // A point just inside the widget's top-left corner, so the click lands on the label itself.
    const QPointF inside(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Sent synchronously, so the label has handled the whole click when this returns.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

QString labelText(const AboutDialog& dialog, const char* name) {
    return childOf<QLabel>(dialog, name)->text();
}
} // namespace

TEST(AboutDialog, LanguageChangesOnlyTheTextsOfTheLanguage) {
    AboutDialog dialog;
    // Labels whose text must not vary with the language.
    const char* fixedLabels[] = {"Label2", "Label7", "Label6", "Label8", "Label3"};
    QStringList fixedTexts;
    for (Language language : {Language::German, Language::English}) {
        dialog.setLanguage(language);
        dialog.show();
        expectCaptionsShown(dialog, AboutCaptions, language);
        EXPECT_EQ(labelText(dialog, "Label1"), language == Language::German ? ProgramIdentity::WebAddressGerman
                                                                            : ProgramIdentity::WebAddressEnglish);
        QStringList texts;
        for (const char* name : fixedLabels)
            texts.append(labelText(dialog, name));
        // The first language's texts become the reference the second one must match.
        if (fixedTexts.isEmpty())
            fixedTexts = texts;
        EXPECT_EQ(texts, fixedTexts);
        // Closing before the next show starts each language from a fresh showing.
        dialog.reject();
    }
    dialog.setLanguage(Language::German);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Über Brimvale Parcelon 1.4"));
    EXPECT_EQ(labelText(dialog, "Label6"), "Version 1.4");
    dialog.reject();
    dialog.setLanguage(Language::English);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "About Brimvale Parcelon 1.4");
}

TEST(AboutDialog, ShowsTheProgramIcon) {
    AboutDialog dialog;
    EXPECT_FALSE(childOf<QLabel>(dialog, "Image1")->pixmap().isNull());
}

TEST(AboutDialog, TheAddressLabelsOpenTheirAddresses) {
    OpenedUrls opened;
    AboutDialog dialog;
    dialog.setLanguage(Language::German);
    dialog.show();
    click(dialog.findChild<QLabel*>("Label1"));
    click(dialog.findChild<QLabel*>("Label8"));
    // A plain-text label adds nothing, so only two addresses are expected.
    click(dialog.findChild<QLabel*>("Label4")); // plain text opens nothing
    EXPECT_EQ(opened.urls, (QStringList{ProgramIdentity::WebAddressGerman, AboutProductWebAddress.toString()}));
}

TEST(AboutDialog, TheOpenerWorksWithoutTheDialogEverShown) {
    ScriptedMessages noBoxes;
    OpenedUrls opened;
    AboutDialog dialog;
    dialog.BHTML1()->CallExternUrl(ProgramIdentity::WebAddressEnglish);
    dialog.BHTML1()->CallExternUrl(ProgramIdentity::FeedbackMailGerman);
    // An empty address is handed on like any other; the desktop opens nothing and nothing fails.
    dialog.BHTML1()->CallExternUrl(QString());
    // The empty address leaves no entry, so the list still holds exactly two.
    EXPECT_EQ(opened.urls, (QStringList{ProgramIdentity::WebAddressEnglish, ProgramIdentity::FeedbackMailGerman}));
    EXPECT_TRUE(noBoxes.shown().empty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(AboutDialog, EnterPressesClose) {
    AboutDialog dialog;
    dialog.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return reaches the dialog's default button, which accepts and hides it.
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

namespace {
// A dark palette whose link colour stays the light theme's blue, as many dark themes leave it.
QPalette darkPalette() {
    QPalette dark;
    // All three groups are set, so an inactive or disabled dialog is dark too.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, QColor(0x22, 0x20, 0x20));
        dark.setColor(group, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(group, QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Button, QColor(0x33, 0x33, 0x33));
        dark.setColor(group, QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xff));
    }
    return dark;
}

// The colour a label's text is painted in and the colour it is painted on.
std::pair<QColor, QColor> paintedColours(const QLabel* label) {
    const QWidget* below = label;
    // Climbs to the first widget that fills its own background or is the window; that widget's
    // background colour is what shows behind the label, e.g. a label on a plain frame resolves to
    // the dialog's window colour.
    while (below->parentWidget() && !below->autoFillBackground() && !below->isWindow())
        below = below->parentWidget();
    return {label->palette().color(QPalette::Active, label->foregroundRole()),
            below->palette().color(QPalette::Active, below->backgroundRole())};
}
} // namespace

// Every text the dialog shows or paints reads at 4.5:1 on what it is painted on, on a light and on
// a dark palette; the links take the palette's link colour where it reads.
TEST(AboutDialog, EveryTextReadsOnALightAndADarkPalette) {
    const QPalette light = QApplication::palette();
    for (const QPalette& palette : {light, darkPalette()}) {
        // Window lightness below 128 classifies the palette; the dark window colour is far below
        // that.
        const bool dark = palette.color(QPalette::Window).lightness() < 128;
        SCOPED_TRACE(dark ? "dark" : "light");
        AboutDialog dialog;
        dialog.setPalette(palette);
        dialog.show();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            // Empty or hidden labels paint no text, so their colours are not measured.
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            const auto [text, background] = paintedColours(label);
            EXPECT_GE(contrastRatio(text, background), ReadableTextContrast)
                << label->objectName().toStdString() << " " << text.name().toStdString() << " on "
                << background.name().toStdString();
        }
        // Covers colours painted directly rather than through a label's palette.
        for (const auto& [text, background] : AboutDialog::paintedTextColours())
            EXPECT_GE(contrastRatio(text, background), ReadableTextContrast) << text.name().toStdString();
        const QColor link = paintedColours(childOf<QLabel>(dialog, "Label1")).first;
        // On dark the blue link would not read, so it must have been lightened; on light the
        // palette's own link colour is kept.
        if (dark)
            EXPECT_GT(link.lightness(), 128) << link.name().toStdString();
        else
            EXPECT_EQ(link, palette.color(QPalette::Link));
    }
}
