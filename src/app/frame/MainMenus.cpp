/*
 * Builds the main menu bar and the list's popup menu from declarative trees of Node values. Each
 * node is a separator, a submenu or a command item. addNodes walks the trees recursively and
 * creates a QAction or QMenu for each node. It records every action and menu by objectName, and
 * each command item together with its MainCommand. Menus and items are created without text; their
 * objectNames match the names in the caption table, and action and menu look them up by name
 * afterwards.
 */
#include "app/frame/MainMenus.h"

#include "app/frame/MainPictures.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// None makes an item that cannot be checked; Radio items join their menu level's exclusive group;
// Check items are checkable on their own. The Ticked variants start checked.
enum class Tick { None, Radio, RadioTicked, Check, CheckTicked };

struct MainMenus::Node {
    QString name;
    MainCommand command = MainCommand::None;
    QKeySequence shortcut;
    // An index into MainPictures; -1 is the default for items given no picture.
    int image = -1;
    Tick tick = Tick::None;
    bool separator = false;
    std::vector<Node> children;
};

namespace {
using Node = MainMenus::Node;

Node item(const QString& name, MainCommand command, QKeySequence shortcut = {}, int image = -1,
          Tick tick = Tick::None) {
    return Node{name, command, shortcut, image, tick, false, {}};
}

Node checkItem(const QString& name, MainCommand command, Tick tick, int image = -1) {
    return item(name, command, {}, image, tick);
}

// Separators carry a name so that they are registered and can be looked up like any other item.
Node separator(const QString& name) {
    return Node{name, MainCommand::None, {}, -1, Tick::None, true, {}};
}

Node submenu(const QString& name, std::vector<Node> children) {
    return Node{name, MainCommand::None, {}, -1, Tick::None, false, std::move(children)};
}

// Shared by the twin items of both menus, so each pair of twins shows the same key.
const QKeySequence CtrlS(Qt::CTRL | Qt::Key_S);
const QKeySequence CtrlM(Qt::CTRL | Qt::Key_M);
const QKeySequence CtrlQ(Qt::CTRL | Qt::Key_Q);
const QKeySequence CtrlH(Qt::CTRL | Qt::Key_H);
const QKeySequence CtrlV(Qt::CTRL | Qt::Key_V);
const QKeySequence CtrlA(Qt::CTRL | Qt::Key_A);
const QKeySequence Del(Qt::Key_Delete);

// The sort submenu exists in both menus; the twins' names differ in their last digit.
std::vector<Node> sortItems(QChar twin, const QString& separatorName) {
    // Example: twin '1' gives "NachName1". Ascending and descending are Check items, not Radio
    // ones, so they join no group; only the five sort keys form an exclusive set.
    return {
        checkItem(QStringLiteral("NachKennzeichen") + twin, MainCommand::SortByFlag, Tick::Radio),
        checkItem(QStringLiteral("NachName") + twin, MainCommand::SortByName, Tick::Radio),
        checkItem(QStringLiteral("NachVerzeichnis") + twin, MainCommand::SortByFolder, Tick::Radio),
        checkItem(QStringLiteral("NachGre") + twin, MainCommand::SortBySize, Tick::Radio),
        checkItem(QStringLiteral("NachDatum") + twin, MainCommand::SortByDate, Tick::Radio),
        separator(separatorName),
        checkItem(QStringLiteral("Aufsteigend") + twin, MainCommand::SortAscending, Tick::CheckTicked, 9),
        checkItem(QStringLiteral("Absteigend") + twin, MainCommand::SortDescending, Tick::Check, 10),
    };
}

// "N1" is the help menu; the constructor gives it its "&?" title.
std::vector<Node> mainMenuNodes() {
    return {
        submenu("Datei1",
                {
                    item("Splitten1", MainCommand::Split, CtrlS, 1),
                    item("Zusammenfhren1", MainCommand::Merge, CtrlM, 2),
                    item("Spezial1", MainCommand::SpecialSplit),
                    separator("N4"),
                    item("Einstellungen1", MainCommand::Settings),
                    separator("N3"),
                    item("Beenden1", MainCommand::Exit, CtrlQ, 3),
                }),
        submenu("Bearbeiten1",
                {
                    item("Dateihinzufgen1", MainCommand::AddFile, CtrlH, 0),
                    item("AusZwischenablage2", MainCommand::FromClipboard, CtrlV, 14),
                    separator("N2"),
                    item("Dateilistelschen1", MainCommand::ClearList),
                    item("Dateilschen1", MainCommand::DeleteFile, Del, 4),
                    separator("N6"),
                    item("Alleauswhlen1", MainCommand::SelectAll, CtrlA),
                }),
        submenu("Ansicht1",
                {
                    checkItem("Details1", MainCommand::ViewDetails, Tick::RadioTicked, 5),
                    checkItem("Liste1", MainCommand::ViewList, Tick::Radio, 6),
                    checkItem("KleineSymbole1", MainCommand::ViewSmallIcons, Tick::Radio, 7),
                    checkItem("GroeSymbole1", MainCommand::ViewLargeIcons, Tick::Radio, 8),
                    separator("N5"),
                    submenu("Sortieren1", sortItems(u'1', "N7")),
                    separator("N16"),
                    checkItem("Deutsch1", MainCommand::German, Tick::CheckTicked, 12),
                    checkItem("English1", MainCommand::English, Tick::Check, 13),
                }),
        submenu("N1",
                {
                    item("ZurBrimvaleWebseite1", MainCommand::Website),
                    item("Feedback1", MainCommand::Feedback),
                    separator("N14"),
                    item("berBrimvaleParcelon1", MainCommand::About, {}, 11),
                }),
    };
}

// A flat list, apart from the View and Sort submenus; the names end in 2 where the menu bar's twin
// ends in 1.
std::vector<Node> popupMenuNodes() {
    return {
        item("Splitten2", MainCommand::Split, CtrlS, 1),
        item("Zusammenfhren2", MainCommand::Merge, CtrlM, 2),
        item("Spezial2", MainCommand::SpecialSplit),
        separator("N8"),
        item("Dateihinzufgen2", MainCommand::AddFile, CtrlH, 0),
        item("AusZwischenablage1", MainCommand::FromClipboard, CtrlV, 14),
        separator("N9"),
        item("Dateilistelschen2", MainCommand::ClearList),
        item("Dateilschen2", MainCommand::DeleteFile, Del, 4),
        separator("N10"),
        item("Alleauswhlen2", MainCommand::SelectAll, CtrlA),
        separator("N11"),
        submenu("Ansicht2",
                {
                    checkItem("Details2", MainCommand::ViewDetails, Tick::RadioTicked, 5),
                    checkItem("Liste2", MainCommand::ViewList, Tick::Radio, 6),
                    checkItem("KleineSymbole2", MainCommand::ViewSmallIcons, Tick::Radio, 7),
                    checkItem("GroeSymbole2", MainCommand::ViewLargeIcons, Tick::Radio, 8),
                }),
        submenu("Sortieren2", sortItems(u'2', "N13")),
        separator("N12"),
        item("Einstellungen2", MainCommand::Settings),
        // The menu bar's language and help items, for a user who reaches the window by keyboard
        // through the popup.
        separator("N17"),
        checkItem("Deutsch2", MainCommand::German, Tick::CheckTicked, 12),
        checkItem("English2", MainCommand::English, Tick::Check, 13),
        separator("N18"),
        item("ZurBrimvaleWebseite2", MainCommand::Website),
        item("Feedback2", MainCommand::Feedback),
        item("berBrimvaleParcelon2", MainCommand::About, {}, 11),
    };
}
} // namespace

MainMenus::MainMenus(QWidget* owner, QMenuBar* menuBar) {
    for (const Node& top : mainMenuNodes()) {
        QMenu* menu = menuBar->addMenu(QString());
        menu->setObjectName(top.name);
        // The menu action carries the same name, so the top-level entry can be found both as a
        // menu and as an action.
        menu->menuAction()->setObjectName(top.name);
        m_menus.insert(top.name, menu);
        addNodes(owner, menu, top.children, false);
    }
    // "?" reads the same in both languages and is never rewritten; Alt+? opens it.
    m_menus.value(QStringLiteral("N1"))->setTitle(QStringLiteral("&?"));

    // Parented to owner so that it lives as long as the window, and registered under "PopupMenu1".
    m_popup = new QMenu(owner);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_menus.insert(m_popup->objectName(), m_popup);
    addNodes(owner, m_popup, popupMenuNodes(), true);
}

void MainMenus::addNodes(QWidget* owner, QMenu* target, const std::vector<Node>& nodes, bool inPopup) {
    // One group for each call, so the radio items of one menu level share a group even across
    // separators, and a submenu gets its own through the recursive call. Example: Ansicht1's four
    // view items form one group and Sortieren1's five sort keys another.
    QActionGroup* radioGroup = nullptr;
    for (const Node& node : nodes) {
        if (node.separator) {
            // Separators go into the action table only; they are never paired with a command.
            QAction* line = target->addSeparator();
            line->setObjectName(node.name);
            m_actions.insert(node.name, line);
            continue;
        }
        if (!node.children.empty()) {
            QMenu* sub = target->addMenu(QString());
            sub->setObjectName(node.name);
            sub->menuAction()->setObjectName(node.name);
            m_menus.insert(node.name, sub);
            // inPopup is passed down so that items in the popup's submenus get the narrow shortcut
            // context too.
            addNodes(owner, sub, node.children, inPopup);
            continue;
        }
        // Parented to owner rather than to the menu, so the action's lifetime follows the window.
        auto* action = new QAction(owner);
        action->setObjectName(node.name);
        action->setIcon(node.tick == Tick::None ? MainPictures::menuImage(node.image)
                                                : MainPictures::checkableMenuImage(node.image));
        action->setIconVisibleInMenu(true);
        if (!node.shortcut.isEmpty()) {
            // Two window-wide actions with the same key would make Qt report the shortcut as
            // ambiguous, and neither would fire.
            action->setShortcut(node.shortcut);
            // The popup shows its twin's shortcut; only the main menu's item answers the key.
            if (inPopup)
                action->setShortcutContext(Qt::WidgetShortcut);
        }
        if (node.tick != Tick::None) {
            action->setCheckable(true);
            // setChecked has no effect on an action that is not checkable, so it has to follow
            // setCheckable.
            action->setChecked(node.tick == Tick::RadioTicked || node.tick == Tick::CheckTicked);
        }
        if (node.tick == Tick::Radio || node.tick == Tick::RadioTicked) {
            if (!radioGroup) {
                radioGroup = new QActionGroup(target);
                radioGroup->setExclusive(true);
            }
            // Exclusivity holds from this point on: checking one member unchecks the others, and
            // only the RadioTicked item starts checked.
            radioGroup->addAction(action);
        }
        target->addAction(action);
        m_actions.insert(node.name, action);
        // Only command items are recorded here, each paired with its MainCommand; separators and
        // submenus are not.
        m_commandItems.emplace_back(action, node.command);
    }
}

QAction* MainMenus::action(const QString& objectName) const {
    // An unknown name gives nullptr.
    return m_actions.value(objectName, nullptr);
}

QMenu* MainMenus::menu(const QString& objectName) const {
    // An unknown name gives nullptr; the popup is found under "PopupMenu1".
    return m_menus.value(objectName, nullptr);
}
