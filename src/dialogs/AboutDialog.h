#pragma once

#include "engine/operation/Language.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <utility>
#include <vector>

class QLabel;
class QToolButton;
class TBHTML;

// The about dialog: product, version, author, the rights notice and two clickable web addresses.
// It also owns the address opener that the main window's web site and feedback commands use,
// whether or not the dialog has ever been shown.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Takes effect at the next showing.
    void setLanguage(Language language);

    TBHTML* BHTML1() const { return m_html; }

    // 1 the maker's web address, 2 the title's start, 3 the version word; empty for other ids.
    static QString TextById(int id, Language language);

    void setVisible(bool visible) override;
    void done(int result) override;

    // The text colours the dialog paints into its pictures, each with the colour beneath it.
    static std::vector<std::pair<QColor, QColor>> paintedTextColours();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new palette (a dark theme chosen) colours the links anew.
    void changeEvent(QEvent* event) override;
    // Enter presses Close.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void prepareShowing();
    void colourLinks();
    QLabel* makeLinkLabel(const char* name);

    TBHTML* m_html = nullptr;
    QLabel* m_makerAddress = nullptr;
    QLabel* m_productAddress = nullptr;
    QLabel* m_version = nullptr;
    QToolButton* m_close = nullptr;
    Language m_language = Language::English;
    QPointer<QWidget> m_owner; // the window that had the keyboard when the dialog opened
};
