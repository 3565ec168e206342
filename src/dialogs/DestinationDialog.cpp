/*
 * Lets the user choose an output folder through a path field and a folder tree that follow each
 * other. A user move in the tree writes the tree's folder into the field. Program moves go through
 * setTreePath, which raises m_movingTree so the field is not overwritten. A 10 ms timer runs from
 * prepareShowing to done and enables Weiter only while the field names an existing folder. Go and
 * Enter navigate; proceed creates missing folders, stores the result and accepts. Because the file
 * system model loads asynchronously, m_keepInSight keeps the chosen folder centred until the user
 * clicks, scrolls or types in the tree.
 */
#include "dialogs/DestinationDialog.h"

#include "components/MessageService.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "dialogs/DestinationDialogTexts.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/TypedFolderPath.h"
#include "texts/ProgramIdentity.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Polling interval of the Weiter check; each tick resolves the typed path and asks the file
// system.
constexpr int ProceedCheckMs = 10;

// An empty path is rejected before QFileInfo is consulted.
bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

// The base dialog receives the object names of the window, the proceed and cancel buttons, and
// eight images. The timer is created here but not started until prepareShowing.
DestinationDialog::DestinationDialog(QWidget* parent)
    : ProceedCancelDialog({"Form6",
                           "BitBtn1",
                           "BitBtn2",
                           {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9"}},
                          parent) {
    buildLayout();
    m_proceedTimer = new QTimer(this);
    m_proceedTimer->setObjectName(QStringLiteral("Timer1"));
    m_proceedTimer->setInterval(ProceedCheckMs);
    connect(m_proceedTimer, &QTimer::timeout, this, &DestinationDialog::Timer1Timer);
    attachProgramDecoration(this, ProgramWindowKind::Dialog);
}

void DestinationDialog::buildLayout() {
    auto* folderImage = makeLabel(this, "Image1");
    folderImage->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    auto* prompt = makeLabel(this, "Label1", true);
    auto* promptRow = new QHBoxLayout;
    promptRow->addWidget(folderImage, 0, Qt::AlignTop);
    promptRow->addWidget(prompt, 1);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Edit1"));
    auto* go = makeSpeedButton(this, "SpeedButton1", style()->standardIcon(QStyle::SP_ArrowForward));
    go->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* newFolder = makeSpeedButton(this, "BitBtn4", style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(go);
    pathRow->addWidget(newFolder);

    m_folders = new QFileSystemModel(this);
    // Only directories and drives are listed, without "." and "..". Read-only prevents renaming or
    // moving folders from the tree. Rooting the model at the file system root makes it load,
    // asynchronously, from there.
    m_folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folders->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("ShellTree1"));
    m_tree->setModel(m_folders);
    m_tree->setHeaderHidden(true);
    // Hides every column after the first, leaving only the folder names.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setMinimumHeight(160);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(promptRow);
    content->addLayout(pathRow);
    content->addWidget(m_tree, 1);
    // setContent hands this layout to the base dialog, which places it.
    setContent(content);
    resize(460, 400);

    connect(m_path, &QLineEdit::returnPressed, this, &DestinationDialog::pathFieldEntered);
    connect(go, &QToolButton::clicked, this, &DestinationDialog::SpeedButton1Click);
    connect(m_tree, &QTreeView::clicked, this, &DestinationDialog::followTree);
    // Both signals are needed: clicked catches a click on the already current folder, which emits
    // no currentChanged, while currentChanged catches keyboard moves.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &DestinationDialog::followTree);
    // The tree fills in and re-sorts while the dialog is open; the folder the program chose stays
    // in sight until the user takes the tree in hand.
    connect(m_folders, &QFileSystemModel::layoutChanged, this, &DestinationDialog::keepChosenFolderInSight);
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, &DestinationDialog::keepChosenFolderInSight);
    // The viewport receives the mouse presses and wheel events, the tree itself the key presses.
    // Scroll bar drags and arrow clicks are caught through actionTriggered.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    connect(m_tree->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_keepInSight = false; });
    connect(newFolder, &QToolButton::clicked, this, &DestinationDialog::BitBtn4Click);
}

// Ids start at 1. With the six messages, id 6 gives the last one, and 0 or 7 give an empty string.
QString DestinationDialog::TextById(int id) const {
    if (id < 1 || id > static_cast<int>(std::size(DestinationMessages)))
        return {};
    return DestinationMessages[id - 1].in(language());
}

void DestinationDialog::prepareShowing() {
    // Weiter stays disabled until the first tick has checked the field.
    m_proceedTimer->start();
    proceedButton()->setEnabled(false);
    applyCaptions(this, DestinationCaptions, language());
    applyAccessibleNames(this, DestinationAccessibleNames, language());
    // With no stored folder the field proposes the home folder with a trailing slash.
    m_path->setText(m_destDir.isEmpty() ? QDir::homePath() + u'/' : m_destDir);
    // A folder that has gone since it was stored keeps its text; the tree opens where it was.
    setTreePath(nearestExistingFolder(absoluteTypedFolder(m_path->text(), QDir::homePath())));
    m_path->setFocus();
}

void DestinationDialog::setVisible(bool visible) {
    ProceedCancelDialog::setVisible(visible);
    // After showing, because the dialog's first focus selects the whole field. The caret stands
    // before the closing "/", ready for a folder name to be changed.
    if (visible) {
        m_path->setCursorPosition(m_path->text().size() - 1);
        keepChosenFolderInSight();
    }
}

// Any press, wheel turn or key in the tree ends keeping the folder centred. The event is never
// consumed here.
bool DestinationDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_keepInSight = false;
        break;
    default:
        break;
    }
    return ProceedCancelDialog::eventFilter(watched, event);
}

// Called when the model re-sorts or finishes loading a folder, so the target stays centred while
// rows appear above it.
void DestinationDialog::keepChosenFolderInSight() {
    if (m_keepInSight && m_tree->currentIndex().isValid())
        m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// The timer stops before the base class closes, so no tick reaches a closed dialog.
void DestinationDialog::done(int result) {
    m_proceedTimer->stop();
    ProceedCancelDialog::done(result);
}

// A relative entry counts from the tree's folder, or from home when nothing is selected.
QString DestinationDialog::typedFolder() const {
    const QString shown = treePath();
    return absoluteTypedFolder(m_path->text(), shown.isEmpty() ? QDir::homePath() : shown);
}

// Re-checks the field on every tick, so typing enables or disables Weiter within about 10 ms.
void DestinationDialog::Timer1Timer() {
    proceedButton()->setEnabled(isFolder(typedFolder()));
}

// On failure the field falls back to the tree's folder, which is empty when nothing is selected.
void DestinationDialog::SpeedButton1Click() {
    const QString folder = typedFolder();
    if (isFolder(folder)) {
        // The field names the folder whole, so a second Go or Weiter cannot take it further down.
        m_path->setText(folder);
        setTreePath(folder);
    } else {
        showMessage(6);
        m_path->setText(treePath());
    }
}

// Cleaned paths make "/home/u/" and "/home/u" equal. With the tree at "/home/u/", typing "/home/u"
// proceeds, while typing "docs" resolves to "/home/u/docs", differs, and is gone to first.
void DestinationDialog::pathFieldEntered() {
    const QString shown = treePath();
    if (!shown.isEmpty() && QDir::cleanPath(typedFolder()) == QDir::cleanPath(shown))
        proceed();
    else
        SpeedButton1Click();
}

// The second check catches a failed creation and a path that names a file. Either way message 1 is
// shown and the dialog stays open. On success the absolute path is written to the field and stored
// before accepting.
void DestinationDialog::proceed() {
    const QString path = typedFolder();
    if (!isFolder(path))
        CreateFolderPath(path);
    if (!isFolder(path)) {
        showMessage(1);
        return;
    }
    m_path->setText(path);
    m_destDir = path;
    accept();
}

// Cancelling the input gives no value, which becomes empty and skips creation. The name is
// appended to the field's folder, or to the tree's folder when the field is empty; for example
// "/home/u" and "new" give "/home/u/new". If creation fails, message 5 is shown and the field is
// restored. Afterwards the field and tree are brought back in step in every case.
void DestinationDialog::BitBtn4Click() {
    const QString name = MessageService::current().inputText(TextById(3), TextById(4), QString()).value_or(QString());
    if (!name.isEmpty()) {
        const QString remembered = m_path->text();
        QString path = remembered.isEmpty() ? treePath() : typedFolder();
        if (!path.endsWith(u'/'))
            path += u'/';
        path += name;
        m_path->setText(path);
        if (!CreateFolderPath(path)) {
            showMessage(5);
            m_path->setText(remembered);
        }
    }
    if (const QString folder = typedFolder(); isFolder(folder)) {
        m_path->setText(folder);
        setTreePath(folder);
    } else {
        m_path->setText(treePath());
    }
}

// The result of mkpath is ignored, and success is judged by the folder existing afterwards, so an
// existing folder also returns true.
bool DestinationDialog::CreateFolderPath(const QString& path) {
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    return isFolder(path);
}

// "/" is kept as it is; any other folder gains a trailing slash.
QString DestinationDialog::treePath() const {
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return {};
    QString path = m_folders->filePath(current);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The path is cleaned and made absolute before the model lookup. A path the model does not know
// gives an invalid index and leaves the tree untouched. After the move the folder is marked to be
// kept in sight.
void DestinationDialog::setTreePath(const QString& path) {
    const QModelIndex folder = m_folders->index(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!folder.isValid())
        return;
    m_movingTree = true;
    m_tree->setCurrentIndex(folder);
    m_movingTree = false;
    m_keepInSight = true;
    keepChosenFolderInSight();
}

// Ignores moves made by setTreePath, so only the user's moves reach the field.
void DestinationDialog::followTree() {
    if (!m_movingTree)
        m_path->setText(treePath());
}

// Shows message id from the table with the program's title and an exclamation icon.
void DestinationDialog::showMessage(int id) {
    MessageService::current().showMessage(TextById(id), ProgramIdentity::MessageTitle, MbExclamationOk);
}
