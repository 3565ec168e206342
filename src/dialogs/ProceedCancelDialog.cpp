/*
 * Base of the modal proceed/cancel dialogs. The constructor makes the two buttons and the image
 * strip, and a subclass lays out its own controls and passes them to setContent. Each showing runs
 * prepareShowing through setVisible. Each close runs through done, which records whether the
 * dialog was accepted and gives the keyboard back.
 */
#include "dialogs/ProceedCancelDialog.h"

#include "dialogs/DialogWidgets.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

ProceedCancelDialog::ProceedCancelDialog(const Names& names, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QLatin1String(names.form));
    setModal(true);
    useDialogBorder(this);
    m_proceed = makeSpeedButton(this, names.proceedButton, style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_cancel = makeSpeedButton(this, names.cancelButton, cancelIcon());
    m_strip = new DialogImageStrip(names.images, this);
    connect(m_proceed, &QToolButton::clicked, this, &ProceedCancelDialog::proceed);
    connect(m_cancel, &QToolButton::clicked, this, &ProceedCancelDialog::reject);
}

void ProceedCancelDialog::setContent(QLayout* content) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_proceed);
    buttons->addWidget(m_cancel);
    auto* framed = new QVBoxLayout;
    // There is no bottom margin, so the image strip sits on the dialog's bottom edge.
    framed->setContentsMargins(11, 11, 11, 0);
    framed->addLayout(content, 1);
    framed->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(framed, 1);
    page->addWidget(m_strip);
}

void ProceedCancelDialog::setVisible(bool visible) {
    // This runs only on a change from hidden to shown. The owner is read before the dialog takes
    // the keyboard, and the subclass fills its texts before centring, so the size reflects them.
    if (visible && !isVisible()) {
        m_cancelled = false;
        m_owner = activeOwnerOf(this);
        m_strip->showPicture();
        prepareShowing();
        centreOnScreen(this);
    }
    QDialog::setVisible(visible);
}

void ProceedCancelDialog::done(int result) {
    m_strip->clearPictures();
    // Any result but Accepted counts as cancelled, including a close by Escape or by the title
    // bar, which both reject.
    m_cancelled = result != QDialog::Accepted;
    QDialog::done(result);
    returnFocusTo(m_owner);
}
