/*
 * Checks, for the English and German language items, that the web-site and feedback items open
 * that language's addresses without showing a dialog, and that the about item shows the translated
 * title and closes through its button. Each case triggers its language item first, so every later
 * expectation is tied to that language, and no message box may appear in either case.
 */
#include "DialogFlowFixture.h"

#include "app/ProgramDialogs.h"
#include "support/OpenedUrls.h"
#include "texts/ProgramIdentity.h"

#include <QAbstractButton>
#include <QUrl>

namespace {

// Puts the expected address in QUrl's fully encoded form, so it compares equal to an opened
// address in the same form.
QString encoded(const QString& address) {
    return QUrl(address).toString(QUrl::FullyEncoded);
}

} // namespace

using WebLinks = DialogFlowFixture;

TEST_F(WebLinks, WebSiteAndFeedbackOpenAddresses) {
    const struct {
        const char* languageItem;
        QString webAddress;
        QString feedback;
        QString aboutTitle;
    } cases[] = {
        {"English1", ProgramIdentity::WebAddressEnglish, ProgramIdentity::FeedbackMailEnglish,
         "About Brimvale Parcelon 1.4"},
        {"Deutsch1", ProgramIdentity::WebAddressGerman, ProgramIdentity::FeedbackMailGerman,
         QString::fromUtf8("Über Brimvale Parcelon 1.4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageItem);
        trigger(c.languageItem);
        const qsizetype dialogsBefore = m_dialogs.shown().size();
        OpenedUrls opened;
        trigger("ZurBrimvaleWebseite1");
        trigger("Feedback1");

        EXPECT_EQ(opened.urls, (QStringList{encoded(c.webAddress), encoded(c.feedback)}));
        EXPECT_EQ(m_dialogs.shown().size(), dialogsBefore);

        QString title;
        // Registered before the about item is triggered so that it runs while Form4 is shown;
        // clicking BitBtn1 is what the visibility check below expects to have closed it.
        m_dialogs.then("Form4", [&title](QDialog& dialog) {
            title = dialog.windowTitle();
            dialog.findChild<QAbstractButton*>("BitBtn1")->click();
        });
        trigger("berBrimvaleParcelon1");
        EXPECT_EQ(title, c.aboutTitle);
        EXPECT_FALSE(window().dialogs()->about.isVisible());
    }
    EXPECT_TRUE(m_messages.shown().empty());
}
