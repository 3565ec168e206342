/*
 * Builds the settings dialog with split, join and general pages and keeps a working copy of the
 * settings, m_settings, that the controls edit. At each showing, prepareShowing writes the
 * captions, and LoadSettings reloads m_settings from m_reg and pushes it into the controls through
 * the show functions. Control handlers write back into m_settings and call the same show functions
 * to refresh the controls that depend on them. While the dialog is open, a timer recomputes the
 * information panel from m_settings every DisplayUpdateMs. Only proceed saves m_settings and the
 * shortcut boxes; a cancelled copy is replaced at the next LoadSettings.
 */
#include "dialogs/SettingsDialog.h"

#include "components/TabBarAccessibility.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "core/TBReg.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/UpDownButtons.h"
#include "settings/CsvDelimiterDetection.h"
#include "settings/SettingsTexts.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The interval in milliseconds at which Timer1Timer refreshes the information panel.
constexpr int DisplayUpdateMs = 100;
// The range of the part count's up-down buttons. Edit3Change also starts its position from the
// minimum.
constexpr int MinFileCount = 2;
constexpr int MaxFileCount = 999;

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    // Object names are the keys that applyCaptions looks controls up by, so renaming a control
    // loses its caption.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void setTextColour(QLabel* label, LabelColour colour) {
    QPalette palette = label->palette();
    // Every colour but Red paints black.
    palette.setColor(QPalette::WindowText, colour == LabelColour::Red ? Qt::red : Qt::black);
    label->setPalette(palette);
}

// One row of the information panel: a navy caption and a bold value.
QLabel* addPanelRow(QGridLayout* grid, QWidget* panel, const char* captionName, const char* valueName) {
    auto* caption = makeLabel(panel, captionName);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette navy = caption->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    caption->setPalette(navy);
    auto* value = makeLabel(panel, valueName);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    // Each call adds its row beneath the rows already in the grid, so the order of the calls is
    // the order of the panel.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

} // namespace

SettingsDialog::SettingsDialog(const TBReg& reg, QWidget* parent)
    : ProceedCancelDialog(
          {"Form2",
           "SpeedButton1",
           "SpeedButton2",
           {"Image5", "Image6", "Image7", "Image8", "Image9", "Image10", "Image11", "Image12", "Image15"}},
          parent)
    , m_reg(reg)
    , m_programFolder(TBReg::AppDir()) {
    installTabBarAccessibility();
    m_pages = named(new QTabWidget(this), "PageControl1");
    // Tabs start without text. applyCaptions finds each page by its object name and sets its tab
    // text.
    m_pages->addTab(buildSplitPage(), QIcon(QStringLiteral(":/menu-split.png")), QString());
    m_pages->addTab(buildJoinPage(), QIcon(QStringLiteral(":/menu-merge.png")), QString());
    m_pages->addTab(buildGeneralPage(), QIcon(QStringLiteral(":/menu-settings.png")), QString());
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_pages);
    setContent(content);
    // Wide enough for either language, so the dialog keeps its size when the language changes.
    setMinimumWidth(560);

    connectEditing();
    // prepareShowing starts it and done stops it, so it ticks only while the dialog is open.
    m_displayTimer = named(new QTimer(this), "Timer1");
    m_displayTimer->setInterval(DisplayUpdateMs);
    connect(m_displayTimer, &QTimer::timeout, this, &SettingsDialog::Timer1Timer);
    attachProgramDecoration(this, ProgramWindowKind::Dialog);
}

QWidget* SettingsDialog::buildSplitPage() {
    auto* page = named(new QWidget, "TabSheet1");

    auto* modeGroup = named(new QGroupBox(page), "GroupBox6");
    // The three mode buttons share modeGroup as parent, which makes them exclusive. The size mode
    // is only the starting state before LoadSettings.
    m_bySize = named(new QRadioButton(modeGroup), "RadioButton1");
    m_byCount = named(new QRadioButton(modeGroup), "RadioButton2");
    m_byRows = named(new QRadioButton(modeGroup), "RowsModeButton");
    m_bySize->setChecked(true);
    auto* modeColumn = new QVBoxLayout(modeGroup);
    modeColumn->addWidget(m_bySize);
    modeColumn->addWidget(m_byCount);
    modeColumn->addWidget(m_byRows);

    auto* panel = named(new QFrame(page), "Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    // Its captions are navy and its values black or red: the panel stays light under a dark theme.
    QPalette info = panel->palette();
    const QColor tipBase = info.color(QPalette::ToolTipBase);
    // A tooltip base below lightness 192 is taken as a dark theme. At lightness 60, for example,
    // the panel gets a fixed pale yellow with black text. A light base, such as lightness 240, is
    // used as it is.
    if (tipBase.lightness() < 192) {
        info.setColor(QPalette::Window, QColor(255, 255, 225));
        info.setColor(QPalette::WindowText, Qt::black);
    } else {
        info.setColor(QPalette::Window, tipBase);
    }
    panel->setPalette(info);
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->setColumnStretch(1, 1);
    m_originalText = addPanelRow(panelGrid, panel, "Label5", "Label3");
    m_partCount = addPanelRow(panelGrid, panel, "Label6", "Label1");
    m_partSizeText = addPanelRow(panelGrid, panel, "Label7", "Label8");
    m_lineChoice = addPanelRow(panelGrid, panel, "LinesLabel", "LinesValue");
    m_lineChoice->setWordWrap(true);
    // These two labels stay hidden, but Timer1Timer still writes their texts.
    m_originalPlain = makeLabel(panel, "Label4");
    m_originalPlain->hide();
    m_partSizePlain = makeLabel(panel, "Label9");
    m_partSizePlain->hide();

    m_sizeGroup = named(new QGroupBox(page), "GroupBox1");
    m_sizeChoice = named(new QComboBox(m_sizeGroup), "ComboBox1");
    m_sizeText = named(new QLineEdit(m_sizeGroup), "Edit2");
    // The field is editable only for a custom size index, which showSizeChoice checks.
    m_sizeText->setEnabled(false);
    m_bytesHint = makeLabel(m_sizeGroup, "Label2");
    auto* sizeRow = new QHBoxLayout(m_sizeGroup);
    sizeRow->addWidget(m_sizeChoice, 3);
    sizeRow->addWidget(m_sizeText, 2);
    sizeRow->addWidget(m_bytesHint);

    m_countGroup = named(new QGroupBox(page), "GroupBox4");
    m_countText = named(new QLineEdit(m_countGroup), "Edit3");
    m_countText->setEnabled(false);
    m_countText->setMaximumWidth(80);
    // Its height follows the text field, so the two line up in countRow, which has no spacing.
    m_countStepper = named(new UpDownButtons(MinFileCount, MaxFileCount, m_countGroup), "UpDown1");
    m_countStepper->setEnabled(false);
    m_countStepper->setFixedHeight(m_countText->sizeHint().height());
    auto* countRow = new QHBoxLayout(m_countGroup);
    countRow->setSpacing(0);
    countRow->addWidget(m_countText);
    countRow->addWidget(m_countStepper);
    countRow->addStretch();
    // The count and rows groups start hidden; showSplitMode shows only the group of the current
    // mode.
    m_countGroup->hide();

    m_rowsGroup = named(new QGroupBox(page), "RowsGroup");
    m_rowsText = named(new QLineEdit(m_rowsGroup), "RowsEdit");
    m_rowsText->setMaximumWidth(140);
    auto* rowsRow = new QHBoxLayout(m_rowsGroup);
    rowsRow->addWidget(m_rowsText);
    rowsRow->addWidget(makeLabel(m_rowsGroup, "RowsHint"));
    rowsRow->addStretch();
    m_rowsGroup->hide();

    auto* batchGroup = named(new QGroupBox(QStringLiteral(" *.BAT "), page), "GroupBox5");
    m_batchFile = named(new QCheckBox(batchGroup), "CheckBox1");
    m_batchDeleteParts = named(new QCheckBox(batchGroup), "CheckBox3");
    m_batchDeleteItself = named(new QCheckBox(batchGroup), "CheckBox4");
    m_shellScript = named(new QCheckBox(batchGroup), "ShellScriptBox");
    // The dependent batch options stay disabled until the batch file box is ticked, and
    // showBatchOptions keeps them in step with it.
    m_batchDeleteParts->setEnabled(false);
    m_batchDeleteItself->setEnabled(false);
    m_shellScript->setEnabled(false);
    auto* batchGrid = new QGridLayout(batchGroup);
    batchGrid->addWidget(m_batchFile, 0, 0);
    batchGrid->addWidget(m_batchDeleteParts, 0, 1);
    batchGrid->addWidget(m_batchDeleteItself, 0, 2);
    batchGrid->addWidget(m_shellScript, 1, 0, 1, 3);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(modeGroup);
    topRow->addWidget(panel, 1);
    auto* column = new QVBoxLayout(page);
    column->addLayout(topRow);
    column->addWidget(m_sizeGroup);
    column->addWidget(m_countGroup);
    column->addWidget(m_rowsGroup);
    column->addWidget(batchGroup);
    column->addWidget(buildLineOptions(page));
    // The recovery files under the checksum file: both protect the parts.
    m_checksumFile = named(new QCheckBox(page), "CheckBox10");
    m_recoveryParts = named(new QSpinBox(page), "RecoveryPartsBox");
    // This is the starting range for parts; showRecovery switches the range between parts and
    // percent.
    m_recoveryParts->setRange(0, MaxRecoveryParts);
    auto* recoveryLabel = makeLabel(page, "RecoveryPartsLabel");
    recoveryLabel->setBuddy(m_recoveryParts);
    column->addWidget(m_checksumFile);
    auto* protectionRow = new QHBoxLayout;
    protectionRow->addWidget(recoveryLabel);
    protectionRow->addWidget(m_recoveryParts);
    // Parts: that many lost parts are rebuilt; percent: fine slices mend damage over every part.
    m_recoveryByParts = named(new QRadioButton(page), "RecoveryByPartsButton");
    m_recoveryByPercent = named(new QRadioButton(page), "RecoveryByPercentButton");
    // The group makes the two recovery buttons exclusive between themselves.
    auto* recoveryChoice = new QButtonGroup(page);
    recoveryChoice->addButton(m_recoveryByParts);
    recoveryChoice->addButton(m_recoveryByPercent);
    protectionRow->addWidget(m_recoveryByParts);
    protectionRow->addWidget(m_recoveryByPercent);
    protectionRow->addStretch();
    column->addLayout(protectionRow);
    m_verifyWritten = named(new QCheckBox(page), "VerifyWrittenBox");
    column->addWidget(m_verifyWritten);
    column->addStretch();
    return page;
}

// Lines whole, and the CSV box with its delimiter beside it.
QWidget* SettingsDialog::buildLineOptions(QWidget* page) {
    // The delimiter row is indented 24 pixels under the CSV box. The hint beside it shows only
    // after a delimiter was taken from the file.
    auto* options = new QWidget(page);
    m_linesWhole = named(new QCheckBox(options), "LinesWholeBox");
    m_csv = named(new QCheckBox(options), "CsvBox");
    m_csvDelimiter = named(new QComboBox(options), "CsvDelimiterBox");
    auto* delimiterLabel = makeLabel(options, "CsvDelimiterLabel");
    delimiterLabel->setBuddy(m_csvDelimiter);
    m_csvDelimiterHint = makeLabel(options, "CsvDelimiterHint");
    m_csvDelimiterHint->hide();
    auto* delimiterRow = new QHBoxLayout;
    delimiterRow->setContentsMargins(24, 0, 0, 0);
    delimiterRow->addWidget(delimiterLabel);
    delimiterRow->addWidget(m_csvDelimiter);
    delimiterRow->addWidget(m_csvDelimiterHint);
    delimiterRow->addStretch();
    auto* column = new QVBoxLayout(options);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_linesWhole);
    column->addWidget(m_csv);
    column->addLayout(delimiterRow);
    return options;
}

QWidget* SettingsDialog::buildJoinPage() {
    auto* page = named(new QWidget, "TabSheet2");
    auto* orderGroup = named(new QGroupBox(page), "GroupBox2");
    auto* orderColumn = new QVBoxLayout(orderGroup);
    const char* orderNames[] = {"RadioButton3", "RadioButton4", "RadioButton5"};
    // One button is made for each entry of m_joinOrder, named in order from orderNames. They share
    // orderGroup as parent, so they exclude each other.
    for (std::size_t i = 0; i < m_joinOrder.size(); ++i) {
        m_joinOrder[i] = named(new QRadioButton(orderGroup), orderNames[i]);
        orderColumn->addWidget(m_joinOrder[i]);
    }
    // This is only a starting state; LoadSettings checks the button of the stored policy.
    m_joinOrder[0]->setChecked(true);

    auto* deleteGroup = named(new QGroupBox(page), "GroupBox3");
    m_deleteParts = named(new QCheckBox(deleteGroup), "CheckBox2");
    auto* deleteColumn = new QVBoxLayout(deleteGroup);
    deleteColumn->addWidget(m_deleteParts);

    auto* column = new QVBoxLayout(page);
    column->addWidget(orderGroup);
    column->addWidget(deleteGroup);
    column->addStretch();
    return page;
}

QWidget* SettingsDialog::buildGeneralPage() {
    auto* page = named(new QWidget, "TabSheet3");
    // Makes grey, wrapped explanation text that sits beside a group's boxes.
    const auto explanation = [](QWidget* parent, const char* name) {
        auto* label = makeLabel(parent, name, true);
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, Qt::gray);
        label->setPalette(grey);
        return label;
    };

    auto* shellGroup = named(new QGroupBox(page), "GroupBox7");
    auto* sendTo = named(new QCheckBox(shellGroup), "CheckBox5");
    auto* shellRow = new QHBoxLayout(shellGroup);
    shellRow->addWidget(sendTo, 0, Qt::AlignTop);
    shellRow->addWidget(explanation(shellGroup, "Label10"), 1);

    auto* shortcutGroup = named(new QGroupBox(page), "GroupBox8");
    auto* desktop = named(new QCheckBox(shortcutGroup), "CheckBox6");
    auto* quickLaunch = named(new QCheckBox(shortcutGroup), "CheckBox7");
    auto* startMenu = named(new QCheckBox(shortcutGroup), "CheckBox8");
    auto* boxColumn = new QVBoxLayout;
    boxColumn->addWidget(desktop);
    boxColumn->addWidget(quickLaunch);
    boxColumn->addWidget(startMenu);
    auto* shortcutRow = new QHBoxLayout(shortcutGroup);
    shortcutRow->addLayout(boxColumn);
    shortcutRow->addWidget(explanation(shortcutGroup, "Label11"), 1, Qt::AlignTop);
    // This order must match AllShortcutKinds, because LoadSettings and SaveSettings pair the two
    // lists by index.
    m_shortcutBoxes = {sendTo, desktop, quickLaunch, startMenu};

    auto* column = new QVBoxLayout(page);
    column->addWidget(shellGroup);
    column->addWidget(shortcutGroup);
    column->addStretch();
    return page;
}

// Wires each control to m_settings, so edits stay in the working copy until proceed saves it. The
// size field is the exception: its focus-out hands m_reg to RememberCustomSize through Edit2Exit.
void SettingsDialog::connectEditing() {
    connect(m_bySize, &QRadioButton::clicked, this, &SettingsDialog::RadioButton1Click);
    connect(m_byCount, &QRadioButton::clicked, this, &SettingsDialog::RadioButton2Click);
    connect(m_byRows, &QRadioButton::clicked, this, &SettingsDialog::RowsModeClick);
    // textEdited fires only on typing, not on the setText calls in LoadSettings, so loading writes
    // nothing back.
    connect(m_rowsText, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_settings.rowsPerPartText = text; });
    connect(m_csv, &QCheckBox::clicked, this, &SettingsDialog::CsvBoxClick);
    // A delimiter chosen by hand is no longer the detected one, so the hint is hidden.
    connect(m_csvDelimiter, &QComboBox::activated, this, [this] {
        m_settings.csvDelimiter = static_cast<CsvDelimiter>(m_csvDelimiter->currentData().toInt());
        m_csvDelimiterHint->hide();
    });
    connect(m_sizeChoice, &QComboBox::activated, this, &SettingsDialog::ComboBox1Change);
    connect(m_sizeText, &QLineEdit::textEdited, this, [this](const QString& text) { m_settings.sizeText = text; });
    // The filters catch the size field's focus-out and the Up and Down keys in the count field;
    // eventFilter handles both.
    m_sizeText->installEventFilter(this);
    m_countText->installEventFilter(this);
    connect(m_countText, &QLineEdit::textEdited, this, &SettingsDialog::Edit3Change);
    connect(m_countStepper, &UpDownButtons::stepped, this, &SettingsDialog::UpDown1Click);
    connect(m_batchFile, &QCheckBox::clicked, this, &SettingsDialog::CheckBox1Click);
    // toggled also fires on setChecked from LoadSettings and showBatchOptions. Those writes put
    // back the value just read from m_settings.
    connect(m_batchDeleteParts, &QCheckBox::toggled, this, [this](bool on) { m_settings.batchDeleteParts = on; });
    connect(m_batchDeleteItself, &QCheckBox::toggled, this, [this](bool on) { m_settings.batchDeleteItself = on; });
    connect(m_shellScript, &QCheckBox::toggled, this, [this](bool on) { m_settings.shellScript = on; });
    connect(m_deleteParts, &QCheckBox::toggled, this, [this](bool on) { m_settings.deleteSplitFiles = on; });
    connect(m_checksumFile, &QCheckBox::toggled, this, [this](bool on) { m_settings.checksumFile = on; });
    connect(m_linesWhole, &QCheckBox::toggled, this, [this](bool on) { m_settings.linesWhole = on; });
    connect(m_verifyWritten, &QCheckBox::toggled, this, [this](bool on) { m_settings.verifyWritten = on; });
    // The box holds whichever figure the checked button selects, so its value goes either to the
    // percent text or to the parts text. showRecovery blocks this handler while it sets the box.
    connect(m_recoveryParts, &QSpinBox::valueChanged, this, [this](int value) {
        (m_recoveryByPercent->isChecked() ? m_settings.recoveryPercentText : m_settings.recoveryPartsText) =
            QString::number(value);
    });
    // Parts mode stores a percent text of 0, and LoadSettings tells the modes apart by that:
    // RecoveryPercent above 0 means percent. Switching to percent while the percent is 0 takes
    // DefaultRecoveryPercent, so percent mode does not start at 0.
    connect(m_recoveryByPercent, &QRadioButton::toggled, this, [this](bool byPercent) {
        if (!byPercent)
            m_settings.recoveryPercentText = QStringLiteral("0");
        else if (RecoveryPercent(m_settings) == 0)
            m_settings.recoveryPercentText = QString::number(DefaultRecoveryPercent);
        showRecovery(byPercent);
    });
    // These follow the order of the three buttons. LoadSettings picks the button at the stored
    // policy's value minus one, so these policies must have the values 1, 2 and 3 in this order.
    const JoinOrderPolicy policies[] = {JoinOrderPolicy::AskWhenUnclear, JoinOrderPolicy::AlwaysAsk,
                                        JoinOrderPolicy::NeverAsk};
    for (std::size_t i = 0; i < m_joinOrder.size(); ++i) {
        connect(m_joinOrder[i], &QRadioButton::toggled, this, [this, policy = policies[i]](bool on) {
            if (on)
                m_settings.joinOrder = policy;
        });
    }
}

void SettingsDialog::showRecovery(bool byPercent) {
    // A stored text that is no number shows as 0 and stays as it is until the box is changed.
    const QSignalBlocker keepStoredText(m_recoveryParts);
    // Percent mode allows 1 to 100 with a % suffix, and parts mode allows 0 to MaxRecoveryParts.
    // setRange can clamp the value and emit valueChanged; the blocker above keeps that from
    // overwriting the stored text.
    m_recoveryParts->setRange(byPercent ? 1 : 0, byPercent ? 100 : MaxRecoveryParts);
    m_recoveryParts->setSuffix(byPercent ? QStringLiteral(" %") : QString());
    m_recoveryParts->setValue(byPercent ? RecoveryPercent(m_settings) : RecoveryPartCount(m_settings));
}

void SettingsDialog::applyCaptions() {
    // Each captioned component name is matched in turn. The dialog's own name sets the title, a
    // tab page sets its tab text, and otherwise the widget's type decides which text it takes.
    // Pages are tested first because they are plain widgets that no cast would match. A name with
    // no widget gives nullptr: indexOf then returns -1 and every cast fails, so the name is
    // skipped.
    for (const QString& component : SettingsTexts::CaptionedComponents()) {
        const QString caption = SettingsTexts::Caption(component, language());
        if (component == objectName()) {
            setWindowTitle(caption);
            continue;
        }
        QWidget* control = findChild<QWidget*>(component);
        if (const int tab = m_pages->indexOf(control); tab >= 0)
            m_pages->setTabText(tab, caption);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
    }
    m_countStepper->nameArrows(language());
    // The pages' tabs carry captions; the control that holds them gets one for the focus.
    const bool german = language() == Language::German;
    m_pages->setAccessibleName(german ? QStringLiteral("Seiten der Einstellungen")
                                      : QStringLiteral("Pages of the settings"));
    // The size box's list, which a screen reader reaches while it is closed too.
    m_sizeChoice->view()->setAccessibleName(german ? QStringLiteral("Größen zur Wahl")
                                                   : QStringLiteral("Sizes to choose from"));
    // The list is rebuilt in the current language with the size index as each item's data, which
    // showSizeChoice looks up with findData. Clearing drops the current entry until showSizeChoice
    // sets it again.
    m_sizeChoice->clear();
    for (const int sizeIndex : SizeChoiceOrder())
        m_sizeChoice->addItem(SettingsTexts::SizeChoiceText(sizeIndex, language()), sizeIndex);
    m_csvDelimiter->view()->setAccessibleName(german ? QStringLiteral("Trennzeichen zur Wahl")
                                                     : QStringLiteral("Delimiters to choose from"));
    m_csvDelimiter->clear();
    // Each item's data is the delimiter's integer value. The activated handler reads it back, and
    // showLineOptions finds it again.
    for (const CsvDelimiter delimiter : {CsvDelimiter::Comma, CsvDelimiter::Semicolon, CsvDelimiter::Tab})
        m_csvDelimiter->addItem(SettingsTexts::CsvDelimiterText(delimiter, language()), static_cast<int>(delimiter));
}

void SettingsDialog::prepareShowing() {
    // Captions come first because they fill the size and delimiter lists. LoadSettings selects
    // entries in those lists by data, and findData finds nothing in an empty list.
    applyCaptions();
    m_displayTimer->start();
    setTextColour(m_partCount, LabelColour::Black);
    setTextColour(m_partSizeText, LabelColour::Black);
    LoadSettings();
}

// Focus-out of the size field is not consumed, so the field still handles it after Edit2Exit.
bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sizeText && event->type() == QEvent::FocusOut)
        Edit2Exit();
    if (watched == m_countText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Up and Down step the count and are consumed, so the field does not also act on them.
            m_countStepper->step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return ProceedCancelDialog::eventFilter(watched, event);
}

// Enter anywhere in the dialog presses proceed through its button, even while another button has
// the focus.
void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(*event))
        proceedButton()->click();
    else
        ProceedCancelDialog::keyPressEvent(event);
}

void SettingsDialog::done(int result) {
    // Closing takes the focus from the size field too, so a custom size typed last is remembered.
    if (result != QDialog::Accepted && m_sizeText->hasFocus())
        Edit2Exit();
    // An accepted close needs no Edit2Exit here, because proceed already ran it. The timer stops
    // before the base class hides the dialog.
    m_displayTimer->stop();
    ProceedCancelDialog::done(result);
}

void SettingsDialog::LoadSettings() {
    // The shortcut boxes show what exists on the system now, not a stored setting.
    for (std::size_t i = 0; i < AllShortcutKinds.size(); ++i) {
        // A place the platform lacks cannot take a launcher.
        m_shortcutBoxes[i]->setEnabled(ShellShortcuts::isAvailable(AllShortcutKinds[i]));
        m_shortcutBoxes[i]->setChecked(ShellShortcuts::exists(AllShortcutKinds[i]));
    }
    // Replaces the working copy with the stored settings, which drops any edits left from a
    // cancelled showing.
    m_settings = ::LoadSettings(m_reg);
    showFileCount();
    showBatchOptions();
    m_deleteParts->setChecked(m_settings.deleteSplitFiles);
    m_checksumFile->setChecked(m_settings.checksumFile);
    m_rowsText->setText(m_settings.rowsPerPartText);
    m_csvDelimiterHint->hide();
    // The split takes the delimiter the file's header shows; the dialog shows what it will take.
    if (m_settings.csv)
        takeDetectedDelimiter();
    m_verifyWritten->setChecked(m_settings.verifyWritten);
    {
        // The button is blocked so that restoring it runs none of its toggled handler, which would
        // rewrite the stored percent text.
        const QSignalBlocker keepChoice(m_recoveryByPercent);
        const bool byPercent = RecoveryPercent(m_settings) > 0;
        (byPercent ? m_recoveryByPercent : m_recoveryByParts)->setChecked(true);
        showRecovery(byPercent);
    }
    // Policies map to buttons by value minus one, matching the policies list in connectEditing.
    m_joinOrder[static_cast<std::size_t>(m_settings.joinOrder) - 1]->setChecked(true);
    m_pages->setCurrentIndex(0);
    // The mode handlers apply the stored mode and refresh that mode's controls, including the line
    // options and the size choice.
    if (m_settings.splitMode == SplitMode::BySize)
        RadioButton1Click();
    else if (m_settings.splitMode == SplitMode::ByCount)
        RadioButton2Click();
    else
        RowsModeClick();
    // An immediate refresh, so the panel does not show the previous showing's figures until the
    // first tick.
    Timer1Timer();
}

void SettingsDialog::SaveSettings() {
    ::SaveSettings(m_reg, m_settings);
    // Only enabled boxes, whose places exist, are applied; a disabled box leaves its place
    // untouched.
    const ShellShortcuts shortcuts(m_programFolder);
    for (std::size_t i = 0; i < AllShortcutKinds.size(); ++i) {
        if (m_shortcutBoxes[i]->isEnabled())
            shortcuts.apply(AllShortcutKinds[i], m_shortcutBoxes[i]->isChecked());
    }
}

void SettingsDialog::showSizeChoice() {
    // A custom size index makes the text field editable, hides the bytes hint and moves the focus
    // into the field for typing.
    const bool custom = IsCustomSizeIndex(m_settings.sizeIndex);
    m_sizeChoice->setCurrentIndex(m_sizeChoice->findData(m_settings.sizeIndex));
    m_sizeText->setText(m_settings.sizeText);
    m_sizeText->setEnabled(custom);
    m_bytesHint->setVisible(!custom);
    if (custom)
        m_sizeText->setFocus();
}

void SettingsDialog::showFileCount() {
    m_countText->setText(m_settings.fileCountText);
    // The text and the stepper's position are both taken from m_settings, so the two agree.
    m_countStepper->setPosition(m_settings.fileCountPosition);
}

void SettingsDialog::showSplitMode() {
    const bool bySize = m_settings.splitMode == SplitMode::BySize;
    const bool byCount = m_settings.splitMode == SplitMode::ByCount;
    m_bySize->setChecked(bySize);
    m_byCount->setChecked(byCount);
    m_byRows->setChecked(m_settings.splitMode == SplitMode::ByRows);
    // A mode change resets the two warning colours to black; the next Timer1Timer sets them again.
    setTextColour(m_partCount, LabelColour::Black);
    setTextColour(m_partSizeText, LabelColour::Black);
    m_countText->setEnabled(byCount);
    m_countStepper->setEnabled(byCount);
    m_countGroup->setVisible(byCount);
    m_rowsGroup->setVisible(m_settings.splitMode == SplitMode::ByRows);
    m_sizeGroup->setVisible(bySize);
    // The line options depend on the mode, because splitting by rows forces whole lines.
    showLineOptions();
    m_bytesHint->setEnabled(bySize);
    m_sizeChoice->setEnabled(bySize);
    // Outside size mode the custom size field is disabled, whatever the size index is.
    if (bySize)
        showSizeChoice();
    else
        m_sizeText->setEnabled(false);
}

void SettingsDialog::showBatchOptions() {
    m_batchFile->setChecked(m_settings.batchFile);
    m_batchDeleteParts->setChecked(m_settings.batchDeleteParts);
    m_batchDeleteItself->setChecked(m_settings.batchDeleteItself);
    m_shellScript->setChecked(m_settings.shellScript);
    // Greyed out, the delete and script options keep their state for when the batch file comes back.
    m_batchDeleteParts->setEnabled(m_settings.batchFile);
    m_batchDeleteItself->setEnabled(m_settings.batchFile);
    m_shellScript->setEnabled(m_settings.batchFile);
}

void SettingsDialog::showLineOptions() {
    // CSV and rows cut at line ends whatever the box says; it shows so, and keeps its own state for
    // when they are off again.
    const bool forced = m_settings.csv || m_settings.splitMode == SplitMode::ByRows;
    const QSignalBlocker keepOwnState(m_linesWhole);
    // For example, with CSV on and linesWhole false, the box shows ticked and disabled, and
    // turning CSV off shows it unticked again. The blocker keeps the forced tick out of
    // m_settings.linesWhole.
    m_linesWhole->setChecked(m_settings.linesWhole || forced);
    m_linesWhole->setEnabled(!forced);
    m_csv->setChecked(m_settings.csv);
    m_csvDelimiter->setCurrentIndex(m_csvDelimiter->findData(static_cast<int>(m_settings.csvDelimiter)));
    m_csvDelimiter->setEnabled(m_settings.csv);
    if (!m_settings.csv)
        m_csvDelimiterHint->hide();
}

void SettingsDialog::takeDetectedDelimiter() {
    // With no original file there is nothing to read, so the delimiter stays as stored and the
    // hint is hidden.
    const std::optional<CsvDelimiter> detected =
        m_originalFile.isEmpty() ? std::nullopt : DetectedCsvDelimiterOfFile(m_originalFile);
    if (detected)
        m_settings.csvDelimiter = *detected;
    m_csvDelimiterHint->setVisible(detected.has_value());
}

void SettingsDialog::CsvBoxClick() {
    // Ticking CSV takes the file's delimiter at once, before showLineOptions selects it in the
    // list.
    m_settings.csv = m_csv->isChecked();
    if (m_settings.csv)
        takeDetectedDelimiter();
    showLineOptions();
}

void SettingsDialog::ComboBox1Change() {
    // The chosen item's data is the size index. ApplySizeChoice updates m_settings from it before
    // showSizeChoice shows the result.
    ApplySizeChoice(m_settings, m_sizeChoice->currentData().toInt());
    showSizeChoice();
}

void SettingsDialog::Edit2Exit() {
    // Called on the size field's focus-out, on a cancel while the field has the focus, and first
    // thing in proceed.
    RememberCustomSize(m_reg, m_settings);
}

void SettingsDialog::Edit3Change() {
    const QString typed = m_countText->text();
    // CheckedFileCount gives back the text to keep and sets position through its reference;
    // position starts at MinFileCount.
    int position = MinFileCount;
    m_settings.fileCountText = CheckedFileCount(typed, position);
    m_settings.fileCountPosition = position;
    m_countStepper->setPosition(position);
    // Only a corrected text is written back. setText does not emit textEdited, so this does not
    // call Edit3Change again.
    if (m_settings.fileCountText != typed)
        m_countText->setText(m_settings.fileCountText);
}

void SettingsDialog::UpDown1Click() {
    // The stepper's position is the count, and the text follows it.
    m_settings.fileCountPosition = m_countStepper->position();
    m_settings.fileCountText = QString::number(m_settings.fileCountPosition);
    m_countText->setText(m_settings.fileCountText);
}

void SettingsDialog::RadioButton1Click() {
    ApplySplitMode(m_settings, SplitMode::BySize);
    showSplitMode();
}

void SettingsDialog::RadioButton2Click() {
    ApplySplitMode(m_settings, SplitMode::ByCount);
    showSplitMode();
    // By count also refreshes the count field and the stepper from m_settings after
    // ApplySplitMode.
    showFileCount();
}

void SettingsDialog::RowsModeClick() {
    ApplySplitMode(m_settings, SplitMode::ByRows);
    showSplitMode();
}

void SettingsDialog::CheckBox1Click() {
    m_settings.batchFile = m_batchFile->isChecked();
    showBatchOptions();
}

void SettingsDialog::Timer1Timer() {
    // The panel is polled every DisplayUpdateMs instead of being refreshed from each handler, so
    // any change to m_settings reaches it within one interval.
    const SettingsDisplay display = ComputeSettingsDisplay(m_settings, m_original, language());
    m_originalPlain->setText(display.label4);
    m_originalText->setText(display.label3);
    m_partCount->setText(display.label1);
    m_partSizeText->setText(display.label8);
    m_partSizePlain->setText(display.label9);
    m_lineChoice->setText(SettingsTexts::LineChoiceText(m_settings, language()));
    setTextColour(m_partCount, display.label1Colour);
    setTextColour(m_partSizeText, display.label8Colour);
}

void SettingsDialog::proceed() {
    // Held until the function returns, so the custom size and the saved settings both go through
    // one TBReg::Batch. Edit2Exit runs first, so a size still being typed in the focused field is
    // remembered too.
    const TBReg::Batch oneSave(m_reg);
    Edit2Exit();
    SaveSettings();
    accept();
}
