/*
 * Shows the parts of a join in a list that the user reorders with the up and down buttons, with a
 * Rename box and a name field for the joined file. The caller hands in the parts with setPartList,
 * then any left-out parts with setLeftOutParts, and a name. prepareShowing copies these into the
 * controls at each showing. Only proceed writes the list's order back into m_partList, so a
 * cancelled showing leaves the handed-in order. updateCommandStates runs after every change of
 * selection, name or Rename box, and enables the arrows and the proceed button.
 */
#include "dialogs/JoinOrderDialog.h"

#include "components/MessageService.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/JoinOrderDialogTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

JoinOrderDialog::JoinOrderDialog(QWidget* parent)
    : ProceedCancelDialog({"Form3",
                           "SpeedButton3",
                           "SpeedButton4",
                           {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9", "Image10"}},
                          parent) {
    // The name field starts read-only, matching the unticked Rename box. On an empty list the
    // arrows stay disabled because nothing is selected.
    buildLayout();
    setNameEditable(false);
    updateCommandStates();
    attachProgramDecoration(this, ProgramWindowKind::Dialog);
}

void JoinOrderDialog::buildLayout() {
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    // Several rows can be selected at once, and the move functions receive each row's selected
    // flag.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(420, 180);

    m_up = makeSpeedButton(this, "SB1", style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = makeSpeedButton(this, "SB2", style()->standardIcon(QStyle::SP_ArrowDown));
    auto* moves = new QVBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(moves);
    m_leftOutNote = makeLabel(this, "Label3", true);
    // Plain text, so file names with markup characters show as typed.
    m_leftOutNote->setTextFormat(Qt::PlainText);
    // prepareShowing shows it only when parts were left out.
    m_leftOutNote->hide();

    m_rename = new QCheckBox(JoinOrderRenameCaption.toString(), this);
    m_rename->setObjectName(QStringLiteral("CheckBox1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_rename);
    nameRow->addWidget(m_name, 1);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(makeLabel(this, "Label1", true));
    content->addLayout(listRow, 1);
    content->addWidget(m_leftOutNote);
    content->addWidget(makeLabel(this, "Label2", true));
    content->addLayout(nameRow);
    setContent(content);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &JoinOrderDialog::updateCommandStates);
    connect(m_name, &QLineEdit::textChanged, this, &JoinOrderDialog::updateCommandStates);
    connect(m_rename, &QCheckBox::toggled, this, [this](bool ticked) {
        setNameEditable(ticked);
        updateCommandStates();
    });
    // Both buttons go through moveSelection and differ only in the move function they pass.
    connect(m_up, &QToolButton::clicked, this, [this] { moveSelection(moveSelectedRunsUp); });
    connect(m_down, &QToolButton::clicked, this, [this] { moveSelection(moveSelectedRunsDown); });
}

void JoinOrderDialog::setPartList(const QStringList& parts) {
    m_partList = parts;
    // A new part list drops the previous note, so setLeftOutParts must come after this call, not
    // before it.
    m_leftOut.clear();
    m_checksumFile.clear();
}

void JoinOrderDialog::setLeftOutParts(const QStringList& parts, const QString& checksumFile) {
    m_leftOut = parts;
    m_checksumFile = checksumFile;
}

void JoinOrderDialog::setNameText(const QString& name) {
    m_name->setText(name);
}

QString JoinOrderDialog::nameText() const {
    return m_name->text();
}

bool JoinOrderDialog::renameChecked() const {
    return m_rename->isChecked();
}

void JoinOrderDialog::prepareShowing() {
    // Captions are written at every showing because setLanguage may have changed the language
    // since the last one.
    applyCaptions(this, JoinOrderCaptions, language());
    applyAccessibleNames(this, JoinOrderAccessibleNames, language());
    // Refilled from m_partList, so any reordering done before a cancel is discarded. Clearing also
    // drops the selection.
    m_list->clear();
    m_list->addItems(m_partList);
    m_leftOutNote->setVisible(!m_leftOut.isEmpty());
    // Names wrap only at blanks, never after one of their dots.
    m_leftOutNote->setText(
        m_leftOut.isEmpty()
            ? QString()
            : withUnbrokenNames(JoinOrderLeftOutNote.in(language()).arg(m_checksumFile, m_leftOut.join(u", "))));
    // After the refill nothing is selected, so both arrows end disabled until the user selects a
    // row.
    updateCommandStates();
}

void JoinOrderDialog::updateCommandStates() {
    const int count = m_list->count();
    const bool anySelected = !m_list->selectedItems().isEmpty();
    // anySelected is tested first in both lines below, so selectedAt never reads row 0 or row
    // count - 1 of an empty list, where item() gives null.
    const auto selectedAt = [this](int row) { return m_list->item(row)->isSelected(); };
    // Up is off while the first row is selected, because that run cannot rise any further; down
    // works the same way for the last row.
    m_up->setEnabled(anySelected && !selectedAt(0));
    m_down->setEnabled(anySelected && !selectedAt(count - 1));
    // Proceed needs a visible name only while Rename is ticked. A ticked box with a name of only
    // blanks disables it.
    proceedButton()->setEnabled(!m_rename->isChecked() || hasVisibleCharacter(m_name->text()));
}

void JoinOrderDialog::setNameEditable(bool editable) {
    m_name->setReadOnly(!editable);
    // Tab passes a name that cannot be changed by.
    m_name->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette colours = m_name->palette();
    // A read-only field takes the dialog's button colour as its background, so it looks
    // unavailable but still shows its text.
    colours.setColor(QPalette::Base, palette().color(editable ? QPalette::Base : QPalette::Button));
    m_name->setPalette(colours);
}

void JoinOrderDialog::moveSelection(void (*move)(JoinOrderEntries&)) {
    // The rows are copied out with their selection, rearranged by move, and written back into the
    // same items. The list keeps its items, and only their texts and selection change.
    JoinOrderEntries entries;
    for (int row = 0; row < m_list->count(); ++row)
        entries.append({m_list->item(row)->text(), m_list->item(row)->isSelected()});
    move(entries);
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->item(row)->setText(entries[row].text);
        m_list->item(row)->setSelected(entries[row].selected);
    }
    // A run that reaches the top or the bottom changes which arrow is allowed.
    updateCommandStates();
}

void JoinOrderDialog::keyPressEvent(QKeyEvent* event) {
    // QAbstractButton::click does nothing on a disabled button, so Enter does not proceed while a
    // ticked Rename box has a blank name.
    if (!isEnterKey(*event))
        return ProceedCancelDialog::keyPressEvent(event);
    // Enter presses a focused button as Space does; anywhere else it proceeds.
    auto* focused = qobject_cast<QToolButton*>(focusWidget());
    (focused && focused->isEnabled() ? focused : proceedButton())->click();
}

void JoinOrderDialog::proceed() {
    // No check is needed here: the proceed button is disabled while a ticked Rename box has no
    // visible name.
    m_partList.clear();
    for (int row = 0; row < m_list->count(); ++row)
        m_partList.append(m_list->item(row)->text());
    accept();
}
