#pragma once

#include "app/list/FileListItem.h"
#include "app/list/FileListViews.h"

#include <QObject>
#include <QString>

class FileListModel;
class MainMenus;
class QAction;
class TBReg;

// The list's view style and sort order: the ticks of their commands in the main menu and the
// popup, the stored values, and restoring them when the window is first shown.
class ListViewSettings : public QObject {
    Q_OBJECT
public:
    ListViewSettings(const MainMenus& menus, const TBReg& store, FileListModel& files, FileListViews& views,
                     QObject* parent = nullptr);

    // Each command ticks its item in both menus, stores the choice, then the list follows.
    void setViewStyle(FileListViews::Style style);
    void setSortKey(SortKey key);
    void setSortAscending(bool ascending);
    // A click on a column header: the sort column flips its direction, another becomes the key.
    void columnClicked(int column);

    // The stored view style, direction and key, ticked in the menus and applied to the list.
    void restore();
    // Sorts by the key in the direction ticked in the menus, and moves the header arrow.
    void sortList();
    // The key until the stored one is restored is Kennzeichen, the order files were added in.
    SortKey sortKey() const { return m_sortKey; }

private:
    // Both twins of a menu item: the main menu's ("…1") and the popup's ("…2").
    void tickTwins(const QString& itemName);
    void setDirectionTicks(bool ascending);
    bool ascendingTicked() const;
    QAction* menuItem(const QString& objectName) const;

    const MainMenus& m_menus;
    const TBReg& m_store;
    FileListModel& m_files;
    FileListViews& m_views;
    SortKey m_sortKey = SortKey::Kennzeichen;
};
