/*
 * Holds the file list as a QList of FileListItem behind a five-column table model, with each
 * file's facts captured as text when it is added. Adding appends items numbered by m_itemCounter,
 * removing works in runs from the bottom, and clearing resets the model; the counter restarts at 0
 * whenever the list becomes empty. SortList reorders the rows by text key and remaps persistent
 * indexes so selections follow their files. It then records the sort column and direction, which
 * headerData uses to place the arrow. The language shapes both the date text of new items and the
 * column captions.
 */
#include "app/list/FileListModel.h"

#include "app/frame/MainCaptions.h"
#include "app/list/FileFacts.h"
#include "app/list/FileListSort.h"
#include "app/list/IconCache.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

FileListModel::FileListModel(IconCache& icons, Language language, QObject* parent)
    : QAbstractTableModel(parent)
    , m_icons(icons)
    , m_language(language) {}

FileListItem FileListModel::makeItem(const QString& path) {
    // cleanPath turns the separators into '/', so lastIndexOf finds the boundary between folder
    // and name: "C:/data/a.txt" gives folder "C:/data/" and name "a.txt".
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const qsizetype slash = absolute.lastIndexOf(u'/');
    FileListItem item;
    item.iconIndex = m_icons.ExtensionIconIndex(absolute);
    item.name = absolute.mid(slash + 1);
    item.folder = absolute.left(slash + 1);
    item.sizeText = QString::number(FileSizeOf(absolute));
    item.dateText = FileDateText(absolute, m_language);
    // Post-increment: the first item of an empty list gets Kennzeichen 0, and the next one gets 1.
    item.kennzeichen = QString::number(m_itemCounter++);
    return item;
}

void FileListModel::AddFileToList(const QString& path) {
    AddFilesToList({path});
}

void FileListModel::AddFilesToList(const QStringList& paths) {
    // Without this return an empty batch would announce a row range that ends before it starts.
    if (paths.isEmpty())
        return;
    QList<FileListItem> items;
    items.reserve(paths.size());
    for (const QString& path : paths)
        items.append(makeItem(path));
    // One insertion covers all new rows: with 3 items and 2 paths, rows 3 to 4 are announced.
    beginInsertRows({}, itemCount(), itemCount() + static_cast<int>(items.size()) - 1);
    m_items.append(std::move(items));
    endInsertRows();
}

void FileListModel::removeItemRows(QList<int> rows) {
    // Sorting downward and dropping duplicates puts neighbouring rows next to each other, and each
    // removal then leaves the lower rows still to come in place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, one call per run of neighbouring rows.
    for (qsizetype i = 0; i < rows.size();) {
        const int last = rows[i];
        // Rows past the end or below zero are skipped.
        if (last < 0 || last >= itemCount()) {
            ++i;
            continue;
        }
        int first = last;
        // Extends the run while the next row is one less: rows {7,6,5,2} remove 5 to 7 in one
        // call, then 2.
        while (++i < rows.size() && rows[i] == first - 1 && rows[i] >= 0)
            first = rows[i];
        beginRemoveRows({}, first, last);
        m_items.remove(first, last - first + 1);
        endRemoveRows();
    }
    // The counter restarts only when the last row is gone, so while any row remains, new items
    // never repeat a Kennzeichen still shown.
    if (m_items.isEmpty())
        m_itemCounter = 0;
}

void FileListModel::clearList() {
    beginResetModel();
    m_items.clear();
    m_itemCounter = 0;
    endResetModel();
}

void FileListModel::SortList(SortKey key, bool ascending) {
    // Keys are made and folded once per item, not once per comparison.
    QList<QString> keys;
    keys.reserve(m_items.size());
    for (const FileListItem& item : m_items)
        keys.append(OrderedText(SortKeyText(item, key, m_language)));
    QList<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps equal keys in their current order; descending swaps the operands instead
    // of reversing the result, so ties keep their order in both directions.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });

    // Views are told before the rows move, and persistent indexes are remapped before
    // layoutChanged, so selection and current item stay on the same files.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<FileListItem> sorted;
    sorted.reserve(m_items.size());
    QList<int> newRowOf(m_items.size());
    for (int newRow = 0; newRow < order.size(); ++newRow) {
        sorted.append(std::move(m_items[order[newRow]]));
        // newRowOf is the inverse of order: it maps each old row to its new row.
        newRowOf[order[newRow]] = newRow;
    }
    m_items = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);

    const int previousColumn = m_sortColumn;
    m_sortColumn = columnOf(key);
    m_ascending = ascending;
    // Refreshes the header from the old sort column to the new one, so the arrow leaves one and
    // appears on the other; columns in between are refreshed too.
    emit headerDataChanged(Qt::Horizontal, std::min(previousColumn, m_sortColumn),
                           std::max(previousColumn, m_sortColumn));
}

void FileListModel::setLanguage(Language language) {
    m_language = language;
    // Every caption changes, so all sections are refreshed; items already listed keep the date
    // text they were made with.
    emit headerDataChanged(Qt::Horizontal, 0, FileListColumnCount - 1);
}

void FileListModel::setSortArrows(const QIcon& ascending, const QIcon& descending) {
    m_ascendingArrow = ascending;
    m_descendingArrow = descending;
    // Only the current sort column shows an arrow, so only that column is refreshed.
    emit headerDataChanged(Qt::Horizontal, m_sortColumn, m_sortColumn);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : itemCount();
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FileListColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and child indexes yield no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FileListItem& item = m_items[index.row()];
    // Only the name column carries the icon and the full path as its tip.
    if (role == Qt::DecorationRole && index.column() == ColumnName)
        return m_icons.icon(item.iconIndex);
    if (role == Qt::ToolTipRole && index.column() == ColumnName)
        return item.path();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColumnName:
        return item.name;
    case ColumnFolder:
        return item.folder;
    case ColumnSize:
        return item.sizeText;
    case ColumnDate:
        return item.dateText;
    case ColumnKennzeichen:
        return item.kennzeichen;
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= FileListColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return MainCaptionText(ListColumnCaptionName(section), m_language);
    // The sort column shows the arrow for the current direction; every other role and column gets
    // nothing.
    if (role == Qt::DecorationRole && section == m_sortColumn)
        return m_ascending ? m_ascendingArrow : m_descendingArrow;
    return {};
}
