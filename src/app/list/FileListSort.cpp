/*
 * Orders file-list texts: CompareText and OrderedText share one unit mapping that folds a-z to
 * upper case and moves surrogates above U+E000 to U+FFFF, and SortKeyText turns an item's field
 * into text whose plain order matches its meaning.
 */
#include "app/list/FileListSort.h"

#include <algorithm>

namespace {

// UTF-16 units put in code point order: units from U+E000 up move below the surrogates.
int orderedUnit(char16_t unit) {
    if (unit >= u'a' && unit <= u'z')
        return unit - (u'a' - u'A');
    // Example: U+E000 becomes 0xD800 and the surrogate 0xD800 becomes 0xF800, so a pair for a
    // character above U+FFFF sorts after U+FFFF, which becomes 0xF7FF.
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

QString zeroFilled(const QString& text) {
    constexpr qsizetype Width = 20;
    // Filling "123" gives 17 zeros then "123", so shorter numbers sort first; texts of 20 or more
    // characters are left as they are.
    return text.size() >= Width ? text : QString(Width - text.size(), u'0') + text;
}

// Positions count from 1; a part beyond the end of a short text is empty.
QString dateKey(const QString& date, Language language) {
    const auto at = [&](int position) { return date.mid(position - 1, 2); };
    const bool german = language == Language::German;
    // Example: German "31.12.23 14:05" gives "23" + "12" + "31" + "14" + "05", that is
    // "2312311405".
    return at(7) + at(german ? 4 : 1) + at(german ? 1 : 4) + at(10) + at(13);
}

} // namespace

int CompareText(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int difference = orderedUnit(a[i].unicode()) - orderedUnit(b[i].unicode());
        if (difference != 0)
            return difference;
    }
    // When all common units match, a text that is a prefix of the other goes first.
    return static_cast<int>(a.size() - b.size());
}

QString OrderedText(const QString& text) {
    QString ordered(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), ordered.begin(),
                   [](QChar unit) { return QChar(static_cast<char16_t>(orderedUnit(unit.unicode()))); });
    return ordered;
}

QString SortKeyText(const FileListItem& item, SortKey key, Language language) {
    switch (key) {
    case SortKey::Name:
        break;
    case SortKey::Folder:
        return item.folder;
    case SortKey::Size:
        return zeroFilled(item.sizeText);
    case SortKey::Date:
        return dateKey(item.dateText, language);
    case SortKey::Kennzeichen:
        return zeroFilled(item.kennzeichen);
    }
    return item.name;
}
