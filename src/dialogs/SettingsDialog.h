#pragma once

#include "dialogs/ShellShortcuts.h"
#include "settings/SettingsDisplay.h"
#include "settings/SplitSettings.h"

#include "dialogs/ProceedCancelDialog.h"

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TBReg;
class UpDownButtons;

// The modal dialog in which the user edits the split and join settings and the program's
// launchers. Every showing starts from the store; only Ok writes the settings back and creates or
// removes the launchers. A custom part size is remembered as soon as the user leaves its field.
class SettingsDialog : public ProceedCancelDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(const TBReg& reg, QWidget* parent = nullptr);

    // The folder of the program file the launchers start, ending with "/".
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    // The file of the main list the information panel describes.
    void setOriginalSize(const OriginalSize& original) { m_original = original; }
    // That file's path (empty: none), whose header shows a CSV file's delimiter.
    void setOriginalFile(const QString& path) { m_originalFile = path; }

    // The settings as the controls show them.
    const SplitSettings& settings() const { return m_settings; }

    // Fills every control from the store and the launcher boxes from the launchers present.
    void LoadSettings();
    // Writes the settings to the store, then creates or removes the launchers to match the boxes.
    void SaveSettings();
    // Applies the size choice of the combo box.
    void ComboBox1Change();
    // Remembers a custom part size.
    void Edit2Exit();
    // Checks the typed number of parts: anything but a whole number from 2 to 999 becomes "2".
    void Edit3Change();
    void UpDown1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RowsModeClick();
    // The CSV box: on, it takes the delimiter the file's header shows, where it shows one clearly.
    void CsvBoxClick();
    void CheckBox1Click();
    // Recomputes the information panel.
    void Timer1Timer();

    void done(int result) override;

protected:
    void prepareShowing() override;
    // Ok: remember a custom size, save, close.
    void proceed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter presses Ok, wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildSplitPage();
    QWidget* buildJoinPage();
    QWidget* buildGeneralPage();
    void applyCaptions();
    void showSizeChoice();
    void showFileCount();
    void showSplitMode();
    void showBatchOptions();
    void showLineOptions();
    // The delimiter the described file's header shows clearly, taken, and the hint that says so.
    void takeDetectedDelimiter();
    QWidget* buildLineOptions(QWidget* page);
    // The recovery box as parts or as a percentage, with the stored value of that choice.
    void showRecovery(bool byPercent);
    void connectEditing();

    const TBReg& m_reg;
    SplitSettings m_settings;
    OriginalSize m_original;
    QString m_programFolder;
    QString m_originalFile;

    QTabWidget* m_pages = nullptr;
    QRadioButton* m_bySize = nullptr;
    QRadioButton* m_byCount = nullptr;
    QRadioButton* m_byRows = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QComboBox* m_sizeChoice = nullptr;
    QLineEdit* m_sizeText = nullptr;
    QLabel* m_bytesHint = nullptr;
    QGroupBox* m_countGroup = nullptr;
    QLineEdit* m_countText = nullptr;
    UpDownButtons* m_countStepper = nullptr;
    QGroupBox* m_rowsGroup = nullptr;
    QLineEdit* m_rowsText = nullptr;
    QCheckBox* m_batchFile = nullptr;
    QCheckBox* m_batchDeleteParts = nullptr;
    QCheckBox* m_batchDeleteItself = nullptr;
    QCheckBox* m_shellScript = nullptr;
    QCheckBox* m_checksumFile = nullptr;
    QCheckBox* m_linesWhole = nullptr;
    QCheckBox* m_csv = nullptr;
    QComboBox* m_csvDelimiter = nullptr;
    QLabel* m_csvDelimiterHint = nullptr;
    QLabel* m_lineChoice = nullptr;
    QCheckBox* m_verifyWritten = nullptr;
    QSpinBox* m_recoveryParts = nullptr;
    QRadioButton* m_recoveryByParts = nullptr;
    QRadioButton* m_recoveryByPercent = nullptr;
    QLabel* m_originalPlain = nullptr;
    QLabel* m_originalText = nullptr;
    QLabel* m_partCount = nullptr;
    QLabel* m_partSizeText = nullptr;
    QLabel* m_partSizePlain = nullptr;
    std::array<QRadioButton*, 3> m_joinOrder{};
    QCheckBox* m_deleteParts = nullptr;
    // The launcher boxes in the order of AllShortcutKinds.
    std::array<QCheckBox*, 4> m_shortcutBoxes{};
    QTimer* m_displayTimer = nullptr;
};
