/*
 * Checks the dialog's text tables in German and English: messages by number, captions by component
 * name, and size choice labels by index. Ids, names and indexes outside a table must give an empty
 * string rather than a neighbouring entry. Every component the table lists must also have an
 * English caption.
 */
#include "settings/SettingsTexts.h"

#include <gtest/gtest.h>

namespace {

constexpr Language German = Language::German;
constexpr Language English = Language::English;

// Ids 4 and 6 are in the message table, while 0 and 7 fall outside it and give an empty QString.
TEST(SettingsTexts, MessagesInBothLanguagesAndNothingOutsideTheTable) {
    EXPECT_EQ(SettingsTexts::TextById(4, German), QStringLiteral("Gleiche Größe wie Orginal!"));
    EXPECT_EQ(SettingsTexts::TextById(4, English), QStringLiteral("Same size as orginal!"));
    EXPECT_EQ(SettingsTexts::TextById(6, German), QStringLiteral("Illegale Eingabe"));
    EXPECT_EQ(SettingsTexts::TextById(6, English), QStringLiteral("Illegal Syntax"));
    EXPECT_EQ(SettingsTexts::TextById(0, German), QString());
    EXPECT_EQ(SettingsTexts::TextById(7, English), QString());
}

TEST(SettingsTexts, CaptionsFollowTheLanguage) {
    struct Case {
        const char* component;
        QString german;
        QString english;
    };
    const Case cases[] = {
        {"Form2", "Einstellungen", "Settings"},
        {"SpeedButton2", "A&bbrechen", "&Cancel"},
        {"GroupBox1", " Größe :", " Size :"},
        {"RadioButton3", "NUR bei unklarer Reihenfolge nachfragen", "Only prompt me if unequivocal order"},
        {"CheckBox5", "Aktivieren", "Activite"},
        {"CheckBox6", "Windows Dektop", "Windows Dektop"},
        {"CheckBox7", "Schnellstartleiste", "Quick Launch Bar"},
        {"CheckBox8", "Startmenü", "Startmenu"},
        {"GroupBox7", "Shellintegration : ", "Shellintegration : "},
        {"Label2", "(Bytes)", "(Bytes)"},
        {"Label1", "", ""},
    };
    // Each component is looked up in both languages. Label1 has an empty caption in both, and some
    // captions are the same in both languages.
    for (const Case& c : cases) {
        const QString component = QString::fromLatin1(c.component);
        EXPECT_EQ(SettingsTexts::Caption(component, German), c.german) << c.component;
        EXPECT_EQ(SettingsTexts::Caption(component, English), c.english) << c.component;
    }
    // Every name CaptionedComponents returns must have a non-empty English caption. A listed name
    // missing from the caption table therefore fails here.
    for (const QString& component : SettingsTexts::CaptionedComponents())
        EXPECT_FALSE(SettingsTexts::Caption(component, English).isEmpty()) << component.toStdString();
}

// Size choice indexes run from 0 to 15, so -1 and 16 give an empty string. Presets and custom
// units share this one index range.
TEST(SettingsTexts, SizeChoicesByIndex) {
    EXPECT_EQ(SettingsTexts::SizeChoiceText(0, German), QStringLiteral("3,5'' Diskette (1.38MB)"));
    EXPECT_EQ(SettingsTexts::SizeChoiceText(4, English), QStringLiteral("CD-ROM (74 min)"));
    EXPECT_EQ(SettingsTexts::SizeChoiceText(6, English), QStringLiteral("Custom size in Bytes"));
    EXPECT_EQ(SettingsTexts::SizeChoiceText(8, German), QStringLiteral("Individuell in MB"));
    EXPECT_EQ(SettingsTexts::SizeChoiceText(-1, German), QString());
    EXPECT_EQ(SettingsTexts::SizeChoiceText(16, English), QString());
}

} // namespace
