/*
 * A dialog in which the user lists the cuts of a special split, as pairs of position and part
 * name. Enter in the position field moves to the name field, and Enter there adds the pair after
 * checks. Delete moves a row back into the fields, and the arrows swap a row with its neighbour.
 * After each change, updateCommandStates sets the Ok and list buttons to the row count and the
 * selection. Ok checks the whole list and either accepts or shows the message whose number the
 * problem carries.
 */
#include "dialogs/SpecialSplitDialog.h"

#include "components/MessageService.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/SpecialSplitDialogTexts.h"
#include "texts/ProgramIdentity.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// These numbers and the SpecialSplitProblem values together index SpecialSplitMessages from 1.
enum Message { NameBlank = 1, PositionInvalid = 2, NameWithFolder = 6 };

// Draws a green plus as two 4-pixel bars crossing at the centre of a transparent 16×16 picture.
QIcon plusIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(6, 2, 4, 12, QColor(0, 128, 0));
    painter.fillRect(2, 6, 12, 4, QColor(0, 128, 0));
    return QIcon(picture);
}

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}
} // namespace

SpecialSplitDialog::SpecialSplitDialog(QWidget* parent)
    : ProceedCancelDialog(
          {"Form5",
           "SpeedButton5",
           "SpeedButton6",
           {"Image2", "Image10", "Image11", "Image12", "Image13", "Image14", "Image15", "Image16", "Image17"}},
          parent) {
    buildLayout();
    // The list starts empty, so Ok, Delete and both arrows start disabled.
    updateCommandStates();
    attachProgramDecoration(this, ProgramWindowKind::Dialog);
}

void SpecialSplitDialog::buildLayout() {
    m_size = makeEdit(this, "Edit1");
    m_size->setReadOnly(true);
    // Shown to be read, not typed into: Tab passes it by, a click still selects it for copying.
    m_size->setFocusPolicy(Qt::ClickFocus);
    m_position = makeEdit(this, "Edit2");
    m_name = makeEdit(this, "Edit3");
    auto* fields = new QGridLayout;
    // Each field is named by the label before it.
    const auto captionOf = [this](const char* name, QWidget* field) {
        QLabel* label = makeLabel(this, name);
        label->setBuddy(field);
        return label;
    };
    fields->addWidget(captionOf("Label1", m_size), 0, 0);
    fields->addWidget(m_size, 0, 1);
    fields->addWidget(makeLabel(this, "Label2"), 0, 2);
    fields->addWidget(captionOf("Label4", m_position), 1, 0);
    fields->addWidget(m_position, 1, 1);
    fields->addWidget(captionOf("Label5", m_name), 2, 0);
    // The name field spans two columns, so it reaches under the text beside the size.
    fields->addWidget(m_name, 2, 1, 1, 2);
    fields->setColumnStretch(1, 1);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    // Column 0 holds the position and column 1 the name. entries() and the swap read both columns
    // back in that order.
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    // With a single selection, selectedItems().value(0) is the only selected row, or null when
    // none is selected.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows cannot be edited in place. They change only through add, delete and swap, so every
    // added position has passed isAddablePosition.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(0, 140);
    m_list->setMinimumSize(360, 160);

    m_add = makeSpeedButton(this, "SpeedButton1", plusIcon());
    m_delete = makeSpeedButton(this, "SpeedButton2", style()->standardIcon(QStyle::SP_TrashIcon));
    m_up = makeSpeedButton(this, "SpeedButton3", style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = makeSpeedButton(this, "SpeedButton4", style()->standardIcon(QStyle::SP_ArrowDown));
    auto* listButtons = new QVBoxLayout;
    for (QToolButton* button : {m_add, m_delete, m_up, m_down})
        listButtons->addWidget(button);
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(listButtons);

    m_fromStart = new QRadioButton(this);
    m_fromStart->setObjectName(QStringLiteral("RadioButton1"));
    // From the file start is the default counting. Both buttons share this parent, so checking one
    // clears the other.
    m_fromStart->setChecked(true);
    m_fromPreviousEnd = new QRadioButton(this);
    m_fromPreviousEnd->setObjectName(QStringLiteral("RadioButton2"));
    auto* countingRow = new QHBoxLayout;
    countingRow->addWidget(makeLabel(this, "Label6"));
    countingRow->addWidget(m_fromStart);
    countingRow->addWidget(m_fromPreviousEnd);
    countingRow->addStretch();

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(makeLabel(this, "Label3", true));
    content->addLayout(fields);
    content->addLayout(listRow, 1);
    content->addLayout(countingRow);
    setContent(content);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &SpecialSplitDialog::updateCommandStates);
    connect(m_add, &QToolButton::clicked, this, &SpecialSplitDialog::addEntry);
    connect(m_delete, &QToolButton::clicked, this, &SpecialSplitDialog::deleteEntry);
    // An offset of -1 swaps the row with the one above it, and 1 with the one below.
    connect(m_up, &QToolButton::clicked, this, [this] { exchangeWithNeighbour(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { exchangeWithNeighbour(1); });
    connect(m_position, &QLineEdit::returnPressed, this, [this] { m_name->setFocus(); });
    connect(m_name, &QLineEdit::returnPressed, this, &SpecialSplitDialog::addEntry);
}

// The entries are read in list order, with their texts unchanged.
QList<SpecialSplitEntry> SpecialSplitDialog::entries() const {
    QList<SpecialSplitEntry> result;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        result.append({item->text(0), item->text(1)});
    }
    return result;
}

SpecialSplitCounting SpecialSplitDialog::counting() const {
    return m_fromPreviousEnd->isChecked() ? SpecialSplitCounting::FromPreviousPartEnd
                                          : SpecialSplitCounting::FromFileStart;
}

// Each showing clears the fields but keeps the rows from earlier showings. The size and the
// captions are set again each time.
void SpecialSplitDialog::prepareShowing() {
    m_position->clear();
    m_name->clear();
    m_size->setText(m_originalSize);
    applyCaptions(this, SpecialSplitCaptions, language());
    applyAccessibleNames(this, SpecialSplitAccessibleNames, language());
    m_list->setHeaderLabels(
        {SpecialSplitColumnCaptions[0].in(language()), SpecialSplitColumnCaptions[1].in(language())});
    updateCommandStates();
    // The first thing typed is a position.
    m_position->setFocus();
}

// With 3 rows and row 2 selected, Up is on and Down is off, because 2 < 2 fails. With no
// selection, row is -1, and only Ok can be on. Ok needs at least one row.
void SpecialSplitDialog::updateCommandStates() {
    const int count = m_list->topLevelItemCount();
    QTreeWidgetItem* selected = m_list->selectedItems().value(0);
    const int row = selected ? m_list->indexOfTopLevelItem(selected) : -1;
    proceedButton()->setEnabled(count > 0);
    m_delete->setEnabled(selected);
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row < count - 1);
}

// The checks run in order, and only the first one that fails shows its message. Focus goes back to
// the position field in every case.
void SpecialSplitDialog::addEntry() {
    if (!isAddablePosition(m_position->text(), m_size->text())) {
        showMessage(PositionInvalid);
    } else if (!hasVisibleCharacter(m_name->text())) {
        showMessage(NameBlank);
    } else if (m_name->text().contains(u'/')) {
        // The parts go into the destination folder, never beside or above it.
        showMessage(NameWithFolder);
    } else {
        // A new row is appended, not sorted into place. The order is left to the arrows, and Ok
        // checks it.
        m_list->addTopLevelItem(new QTreeWidgetItem({m_position->text(), m_name->text()}));
        m_position->clear();
        m_name->clear();
        updateCommandStates();
    }
    m_position->setFocus();
}

void SpecialSplitDialog::deleteEntry() {
    QTreeWidgetItem* selected = m_list->selectedItems().value(0);
    if (!selected)
        return;
    // The deleted row's texts go back into the fields, so the entry can be corrected and added
    // again.
    m_position->setText(selected->text(0));
    m_name->setText(selected->text(1));
    delete selected;
    // Qt would make the next entry current; a second Delete must not take that one too.
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    updateCommandStates();
}

void SpecialSplitDialog::exchangeWithNeighbour(int offset) {
    QTreeWidgetItem* selected = m_list->selectedItems().value(0);
    if (!selected)
        return;
    // topLevelItem gives null outside the list, so moving the first row up or the last row down
    // does nothing.
    QTreeWidgetItem* neighbour = m_list->topLevelItem(m_list->indexOfTopLevelItem(selected) + offset);
    if (!neighbour)
        return;
    // The texts are swapped rather than the items. Making the neighbour current then keeps the
    // selection on the moved entry.
    for (int column = 0; column < 2; ++column) {
        const QString text = selected->text(column);
        selected->setText(column, neighbour->text(column));
        neighbour->setText(column, text);
    }
    m_list->setCurrentItem(neighbour);
    updateCommandStates();
}

void SpecialSplitDialog::proceed() {
    // An unreadable file size closes nothing and shows no message.
    const SpecialSplitProblem problem = checkSpecialSplitEntries(entries(), counting(), m_size->text());
    if (problem == SpecialSplitProblem::None)
        accept();
    else if (problem != SpecialSplitProblem::InvalidFileSize)
        showMessage(static_cast<int>(problem));
}

// The number is one-based, so 1 shows the first message text.
void SpecialSplitDialog::showMessage(int number) const {
    MessageService::current().showMessage(SpecialSplitMessages[number - 1].in(language()),
                                          ProgramIdentity::MessageTitle, MbExclamationOk);
}
