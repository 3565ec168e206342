/*
 * Keeps the list's view style, sort key and sort direction in step across the main menu, the popup
 * menu, the store and the list. Each setter ticks both twin menu items, writes the store, then
 * applies the change. restore reads the store once, ticks the menus and sorts without writing
 * anything back. The direction lives only in the menu ticks, which ascendingTicked reads for every
 * sort.
 */
#include "app/list/ListViewSettings.h"

#include "app/frame/MainMenus.h"
#include "app/list/FileListModel.h"
#include "core/TBReg.h"

#include <QAction>
#include <algorithm>
#include <array>
#include <optional>

namespace {
// Names of the stored values; the two item names below are menu item names that get "1" or "2"
// appended.
const QString ViewValue = QStringLiteral("View");
const QString SortTypeValue = QStringLiteral("SortType");
const QString SearchModeValue = QStringLiteral("SearchMode");
const QString AscendingItem = QStringLiteral("Aufsteigend");
const QString DescendingItem = QStringLiteral("Absteigend");

// The stored sort group lists the keys in this order; the store holds the 1-based position.
constexpr std::array<SortKey, 5> StoredSortOrder{SortKey::Kennzeichen, SortKey::Name, SortKey::Folder, SortKey::Size,
                                                 SortKey::Date};
// A store without a valid position sorts by date.
constexpr int StoredDatePosition = 5;

// Menu item name of each sort key, without the twin's "1" or "2".
QString sortItemName(SortKey key) {
    switch (key) {
    case SortKey::Name:
        return QStringLiteral("NachName");
    case SortKey::Folder:
        return QStringLiteral("NachVerzeichnis");
    case SortKey::Size:
        return QStringLiteral("NachGre");
    case SortKey::Date:
        return QStringLiteral("NachDatum");
    case SortKey::Kennzeichen:
        break;
    }
    return QStringLiteral("NachKennzeichen");
}

QString viewItemName(FileListViews::Style style) {
    switch (style) {
    case FileListViews::Style::LargeIcons:
        return QStringLiteral("GroeSymbole");
    case FileListViews::Style::SmallIcons:
        return QStringLiteral("KleineSymbole");
    case FileListViews::Style::List:
        return QStringLiteral("Liste");
    case FileListViews::Style::Report:
        break;
    }
    return QStringLiteral("Details");
}

// Kennzeichen gives 1 and Date gives 5; every key is in StoredSortOrder, so the result is always 1
// to 5.
int storedPosition(SortKey key) {
    const auto found = std::find(StoredSortOrder.begin(), StoredSortOrder.end(), key);
    return static_cast<int>(found - StoredSortOrder.begin()) + 1;
}

// The style's enum value is what the store holds, from LargeIcons 0 to Report 3.
int storedNumber(FileListViews::Style style) {
    return static_cast<int>(style);
}

// The style a stored view number names; none for text that is no number or a number of no style.
std::optional<FileListViews::Style> storedViewStyle(const QString& stored) {
    if (!TBReg::IsInt(stored))
        return std::nullopt;
    bool converts = false;
    const int number = stored.toInt(&converts);
    // Numbers outside 0 to 3 leave the current style as it is.
    if (!converts || number < storedNumber(FileListViews::Style::LargeIcons) ||
        number > storedNumber(FileListViews::Style::Report))
        return std::nullopt;
    return static_cast<FileListViews::Style>(number);
}
} // namespace

ListViewSettings::ListViewSettings(const MainMenus& menus, const TBReg& store, FileListModel& files,
                                   FileListViews& views, QObject* parent)
    : QObject(parent)
    , m_menus(menus)
    , m_store(store)
    , m_files(files)
    , m_views(views) {}

QAction* ListViewSettings::menuItem(const QString& objectName) const {
    return m_menus.action(objectName);
}

// For example, "Liste" checks "Liste1" and "Liste2".
void ListViewSettings::tickTwins(const QString& itemName) {
    for (const char* twin : {"1", "2"})
        menuItem(itemName + QLatin1String(twin))->setChecked(true);
}

// The menus and the store are updated before the views switch.
void ListViewSettings::setViewStyle(FileListViews::Style style) {
    tickTwins(viewItemName(style));
    m_store.Push(ViewValue, QString::number(storedNumber(style)));
    m_views.setStyle(style);
}

void ListViewSettings::setSortKey(SortKey key) {
    m_sortKey = key;
    tickTwins(sortItemName(key));
    // Stored as the key's 1-based position, so Size is stored as 4.
    m_store.PushGroupPosition(SortTypeValue, storedPosition(key));
    sortList();
}

void ListViewSettings::setDirectionTicks(bool ascending) {
    for (const char* twin : {"1", "2"}) {
        menuItem(AscendingItem + QLatin1String(twin))->setChecked(ascending);
        menuItem(DescendingItem + QLatin1String(twin))->setChecked(!ascending);
    }
}

bool ListViewSettings::ascendingTicked() const {
    // Only the main menu's item is read; setDirectionTicks always sets both twins alike.
    return menuItem(AscendingItem + QLatin1String("1"))->isChecked();
}

void ListViewSettings::setSortAscending(bool ascending) {
    setDirectionTicks(ascending);
    // Two flags, in the order ascending, descending.
    m_store.PushBool(SearchModeValue, {ascending, !ascending});
    sortList();
}

void ListViewSettings::columnClicked(int column) {
    const std::optional<SortKey> key = sortKeyOfColumn(column);
    if (!key)
        return;
    // Another column becomes the key and sorts in the ticked direction; the same column flips the
    // direction below.
    if (*key != m_sortKey) {
        setSortKey(*key);
        return;
    }
    // The flipped direction is ticked but not stored: the next start sorts as last chosen in the menus.
    setDirectionTicks(!ascendingTicked());
    sortList();
}

void ListViewSettings::restore() {
    if (const std::optional<FileListViews::Style> style = storedViewStyle(m_store.Pop(ViewValue)))
        setViewStyle(*style);

    // Read from a group of two with 1 as the default: 1 ticks ascending, 2 ticks descending.
    setDirectionTicks(m_store.PopGroupPosition(SearchModeValue, 2, 1) == 1);

    const int position =
        m_store.PopGroupPosition(SortTypeValue, static_cast<int>(StoredSortOrder.size()), StoredDatePosition);
    // The 1-based position picks from StoredSortOrder: 1 is Kennzeichen, 5 is Date.
    m_sortKey = StoredSortOrder[static_cast<std::size_t>(position - 1)];
    // Ticked and sorted here directly rather than through setSortKey, so the restored key is not
    // written back.
    tickTwins(sortItemName(m_sortKey));
    sortList();
}

void ListViewSettings::sortList() {
    m_files.SortList(m_sortKey, ascendingTicked());
}
