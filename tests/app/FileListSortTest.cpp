/*
 * Checks the text order the list sorts by. CompareText orders texts, OrderedText gives folded keys
 * that order the same way, and SortKeyText turns each column of a FileListItem into text that
 * compares in that column's own order.
 */
#include "app/list/FileListSort.h"
#include "texts/MainTexts.h"

#include <gtest/gtest.h>

namespace {
// Reduces a comparison result to -1, 0 or 1, so the tests check only its sign.
int sign(int value) {
    return (value > 0) - (value < 0);
}
} // namespace

// Only ASCII letters are folded to capitals. Other characters compare by code point, so ä (U+00E4)
// and ß (U+00DF) come after Z.
TEST(FileListSort, CompareTextFoldsPlainLetters) {
    const struct {
        QString a;
        QString b;
        int order; // sign of CompareText(a, b)
    } cases[] = {
        {"a.txt", "A.TXT", 0},
        {"ä.txt", "z.txt", 1},
        {"Ä.txt", "ä.txt", -1}, // not folded: U+00C4 before U+00E4
        {"ß", "Z", 1},
        {"abc", "abcd", -1},
        {"", "", 0},
        {"[", "a", 1}, // a is compared as A (0x41), below [ (0x5B)
        {"_", "z", 1},
        {"file9", "file10", 1}, // texts, not numbers
        // Beyond the 16-bit range by code point, not by UTF-16 unit.
        {QString(QChar(0xFF21)), QString::fromUcs4(U"\U0001F600"), -1},
        {QString::fromUcs4(U"\U0001F600"), QString(QChar(0xE000)), 1},
    };
    // Each pair is also checked reversed, so the order has to be antisymmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CompareText(c.a, c.b)), c.order) << qPrintable(c.a) << " / " << qPrintable(c.b);
        EXPECT_EQ(sign(CompareText(c.b, c.a)), -c.order) << qPrintable(c.b) << " / " << qPrintable(c.a);
        // The folded texts a sort compares order alike.
        EXPECT_EQ(sign(OrderedText(c.a).compare(OrderedText(c.b))), c.order)
            << qPrintable(c.a) << " / " << qPrintable(c.b);
    }
}

// Size and Kennzeichen are padded with zeros to 20 digits, so 9 sorts before 10. A date becomes
// yymmddhhmm from either language's layout: "24.12.01 18:05" and "12.24.01 18:05" both give
// 0112241805. The cut "24.12.0" keeps the fields it has, giving 0, 12 and 24.
TEST(FileListSort, KeyTextsMakeNumbersAndDatesComparable) {
    FileListItem item{"Name.txt", "/daten/", "1457664", "24.12.01 18:05", "7", -1};
    const struct {
        SortKey key;
        Language language;
        QString dateText;
        QString expected;
    } cases[] = {
        {SortKey::Name, Language::German, item.dateText, "Name.txt"},
        {SortKey::Folder, Language::German, item.dateText, "/daten/"},
        {SortKey::Size, Language::German, item.dateText, "00000000000001457664"},
        {SortKey::Kennzeichen, Language::English, item.dateText, "00000000000000000007"},
        {SortKey::Date, Language::German, "24.12.01 18:05", "0112241805"},
        {SortKey::Date, Language::English, "12.24.01 18:05", "0112241805"},
        {SortKey::Date, Language::German, "0", "0"},
        {SortKey::Date, Language::English, "0", "0"},
        {SortKey::Date, Language::German, "24.12.0", "01224"},
    };
    for (const auto& c : cases) {
        item.dateText = c.dateText;
        EXPECT_EQ(SortKeyText(item, c.key, c.language), c.expected) << columnOf(c.key) << " " << qPrintable(c.dateText);
    }
    // A size longer than 20 digits comes back as it is, neither padded nor cut.
    item.sizeText = QString(25, u'9');
    EXPECT_EQ(SortKeyText(item, SortKey::Size, Language::German), item.sizeText);
}
