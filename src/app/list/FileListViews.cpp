/*
 * Stacks a column report (QTreeView) and a names view (QListView) that show one model through one
 * shared selection model, and switches the visible one by style. Both viewports are filtered by
 * this widget, so drags of local files arrive as filesDropped and right clicks as
 * contextMenuRequested. setModel has to run before the views are used: it shares the selection,
 * sets the column widths, and widens them to their captions whenever header data changes.
 */
#include "app/list/FileListViews.h"

#include "app/list/FileListItem.h"
#include "app/list/LocalFiles.h"
#include "app/list/NameSizeDelegate.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>
#include <algorithm>

namespace {
// Starting widths of the report's first five columns, by column number; setModel only ever widens
// them from here.
constexpr int ColumnWidths[] = {200, 120, 85, 90, 50};
const QSize SmallIcon(16, 16);
const QSize LargeIcon(32, 32);
const QSize LargeIconCell(96, 64);

// Applied to both views: rows selected together, several at a time, never edited in place, and
// right clicks reported through customContextMenuRequested.
void prepare(QAbstractItemView* view) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
}
} // namespace

FileListViews::FileListViews(QWidget* parent)
    : QStackedWidget(parent)
    , m_report(new QTreeView(this))
    , m_names(new QListView(this))
    , m_nameSizes(new NameSizeDelegate(m_names)) {
    setObjectName(QStringLiteral("ListView1"));
    m_report->setObjectName(QStringLiteral("ListView1Report"));
    m_names->setObjectName(QStringLiteral("ListView1Names"));
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_names)}) {
        prepare(view);
        // Viewport coordinates are mapped to global ones, so one signal serves both views.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
            emit contextMenuRequested(view->viewport()->mapToGlobal(position));
        });
        // Drag and drop events reach the viewport, not the view, so the filter watches the
        // viewport.
        view->viewport()->installEventFilter(this);
        addWidget(view);
    }
    setDropsAccepted(true);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setIconSize(SmallIcon);
    m_report->header()->setSectionsMovable(false);
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setStretchLastSection(false);
    connect(m_report->header(), &QHeaderView::sectionClicked, this, &FileListViews::columnClicked);
    m_names->setItemDelegate(m_nameSizes);
    m_names->setMovement(QListView::Static);
    m_names->setResizeMode(QListView::Adjust);
    m_names->setWrapping(true);
    setStyle(Style::Report);
}

void FileListViews::setModel(QAbstractItemModel* model) {
    // Setting the same model again is skipped, so the shared selection and the widths stay as they
    // are.
    if (model == m_report->model())
        return;
    m_report->setModel(model);
    // Both views share the report's selection, so a style switch keeps it.
    m_names->setModel(model);
    // The names view's own selection model is replaced by the report's and deleted; from here on
    // selectionModel() and selectedRows() give the same answer in every style.
    QItemSelectionModel* own = m_names->selectionModel();
    m_names->setSelectionModel(m_report->selectionModel());
    delete own;
    for (int column = 0; column < static_cast<int>(std::size(ColumnWidths)); ++column)
        m_report->setColumnWidth(column, ColumnWidths[column]);
    // Dates are never cut short, whatever the desktop's font.
    const int textMargins = 2 * (m_report->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_report) + 1);
    // The sample has the layout of the date text; its measured width plus margins is used whenever
    // it is wider than the fixed width.
    const int dateWidth = m_report->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00 00:00")) + textMargins;
    m_report->setColumnWidth(ColumnDate, std::max(ColumnWidths[ColumnDate], dateWidth));
    widenColumnsToCaptions();
    // UniqueConnection keeps a model that is set again from being connected twice; header changes,
    // such as a moved sort arrow, widen the columns again.
    connect(model, &QAbstractItemModel::headerDataChanged, this, &FileListViews::widenColumnsToCaptions,
            Qt::UniqueConnection);
}

void FileListViews::widenColumnsToCaptions() {
    QAbstractItemModel* model = m_report->model();
    QHeaderView* header = m_report->header();
    // Any column may carry the sort arrow, so each is measured with it.
    QIcon arrow;
    // The arrow is the first decoration found on any header section; when no section has one, no
    // icon is measured.
    for (int column = 0; column < model->columnCount() && arrow.isNull(); ++column)
        arrow = model->headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    for (int column = 0; column < model->columnCount(); ++column) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = column;
        option.text = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        option.icon = arrow;
        // The style's full section size for caption and icon; a column is only widened here, never
        // narrowed.
        const int width = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        if (m_report->columnWidth(column) < width)
            m_report->setColumnWidth(column, width);
    }
}

QAbstractItemModel* FileListViews::model() const {
    return m_report->model();
}

QItemSelectionModel* FileListViews::selectionModel() const {
    return m_report->selectionModel();
}

QAbstractItemView* FileListViews::currentView() const {
    // Every style but Report shows the names view.
    return m_style == Style::Report ? static_cast<QAbstractItemView*>(m_report) : m_names;
}

void FileListViews::setStyle(Style style) {
    m_style = style;
    // The delegate's remembered sizes are forgotten before the names view changes its mode.
    m_nameSizes->forgetSizes();
    switch (style) {
    case Style::Report:
        // The report needs no setup; the names view keeps its last mode while it is hidden.
        break;
    case Style::List:
        m_names->setViewMode(QListView::ListMode);
        m_names->setFlow(QListView::TopToBottom);
        m_names->setIconSize(SmallIcon);
        m_names->setGridSize(QSize());
        break;
    case Style::SmallIcons:
        m_names->setViewMode(QListView::ListMode);
        m_names->setFlow(QListView::LeftToRight);
        m_names->setIconSize(SmallIcon);
        m_names->setGridSize(QSize());
        break;
    case Style::LargeIcons:
        m_names->setViewMode(QListView::IconMode);
        m_names->setFlow(QListView::LeftToRight);
        m_names->setIconSize(LargeIcon);
        m_names->setGridSize(LargeIconCell);
        break;
    }
    // Icon mode switches these back on; the list is arranged by the sort, not by hand.
    m_names->setMovement(QListView::Static);
    m_names->setWrapping(true);
    // Only large icons wrap long names.
    m_names->setWordWrap(style == Style::LargeIcons);
    // A static movement also turns off the view's drops; files from outside are still welcome.
    m_names->viewport()->setAcceptDrops(m_dropsAccepted);
    // The view is chosen after m_style is set, so the report or the names view becomes the visible
    // page.
    setCurrentWidget(currentView());
}

void FileListViews::selectAll() {
    currentView()->selectAll();
}

QList<int> FileListViews::selectedRows() const {
    // Rows come from the shared selection model, so the result is the same in every style.
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FileListViews::setDropsAccepted(bool accepted) {
    // Remembered so that setStyle can give the names viewport its drops back after a static
    // movement turns them off.
    m_dropsAccepted = accepted;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_names)})
        view->viewport()->setAcceptDrops(accepted);
}

bool FileListViews::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Only drags that carry at least one local path are accepted; returning true keeps the
        // views from handling the drag themselves.
        if (LocalPaths(*drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = LocalPaths(*drop->mimeData());
        // The drop is always accepted, but only a non-empty list of local paths is reported.
        drop->acceptProposedAction();
        if (!paths.isEmpty())
            emit filesDropped(paths);
        return true;
    }
    default:
        return QStackedWidget::eventFilter(watched, event);
    }
}
