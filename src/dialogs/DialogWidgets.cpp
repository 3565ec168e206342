/*
 * Small helpers shared by the dialogs: placing a window, returning activation to its owner, the
 * border flags, and factories for flat buttons and labels. It also draws a cross icon, decides
 * whether text shows anything, detects the Enter key, and provides a strip of decorative images
 * that all show one picture.
 */
#include "dialogs/DialogWidgets.h"

#include "components/DecorativeImage.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

namespace {
constexpr int StripHeight = 28;
}

// A window never sized explicitly first takes its size hint, so the frame being measured is the
// real one. The primary screen is the fallback, and with no screen at all the window stays where
// it is. availableGeometry leaves out panels and docks.
void centreOnScreen(QWidget* window) {
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Returns the parent's top-level window only while it is active, otherwise null.
QWidget* activeOwnerOf(const QWidget* dialog) {
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    return owner && owner->isActiveWindow() ? owner : nullptr;
}

// Null and hidden owners are skipped, so a dialog closed after its owner is not a problem.
void returnFocusTo(QWidget* owner) {
    if (owner && owner->isVisible())
        owner->activateWindow();
}

// A title bar with only a close button, without minimise or maximise.
void useDialogBorder(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QToolButton* makeSpeedButton(QWidget* parent, const char* name, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// Drawn at seven sizes so QIcon can choose a close match instead of scaling one picture. The inset
// is 22% of the side: at 32 pixels the lines run from 7.04 to 24.96. A wide dark pen at 24% goes
// first and a red pen at 15% on top, leaving a dark rim of 4.5% on each side, about 1.4 pixels at
// 32.
QIcon cancelIcon() {
    QIcon icon;
    for (const int side : {16, 20, 24, 32, 40, 48, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = side * 0.22;
        const QLineF falling(inset, inset, side - inset, side - inset);
        const QLineF rising(inset, side - inset, side - inset, inset);
        // A dark edge keeps the cross visible on a red or dark background too.
        for (const auto& [colour, width] :
             {std::pair{QColor(110, 16, 16), side * 0.24}, {QColor(220, 40, 36), side * 0.15}}) {
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(falling);
            painter.drawLine(rising);
        }
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

QLabel* makeLabel(QWidget* parent, const char* name, bool wordWrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wordWrap);
    return label;
}

// Spaces and control characters, tab and newline among them, do not count. Empty text returns
// false.
bool hasVisibleCharacter(QStringView text) {
    for (const QChar c : text) {
        if (c != u' ' && c.category() != QChar::Other_Control)
            return true;
    }
    return false;
}

// Ignored horizontal sizing lets the labels share the width whatever the pixmap's size. The fixed
// height clips the picture to a 28 pixel band.
DialogImageStrip::DialogImageStrip(const QStringList& imageNames, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& name : imageNames) {
        auto* image = new QLabel(this);
        image->setObjectName(name);
        // Each image shows the top left of the picture, clipped to its own size.
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        markDecorative(image);
        row->addWidget(image);
        m_images.append(image);
    }
    setFixedHeight(StripHeight);
}

// Shows the band resource in every image.
void DialogImageStrip::showPicture() {
    showPicture(QPixmap(QStringLiteral(":/band.png")));
}

void DialogImageStrip::showPicture(const QPixmap& picture) {
    for (QLabel* image : m_images)
        image->setPixmap(picture);
}

// Empties every image but keeps the labels and their layout.
void DialogImageStrip::clearPictures() {
    for (QLabel* image : m_images)
        image->clear();
}

// Return and keypad Enter both count, with or without Shift; Alt or Ctrl rules the key out.
bool isEnterKey(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && !(event.modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}
