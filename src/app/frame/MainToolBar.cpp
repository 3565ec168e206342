/*
 * Builds the main window's top band: a fixed-height widget that paints a tiled picture behind a
 * transparent, fixed QToolBar holding six fixed-size buttons with text under the icon, each tied
 * to a MainCommand, plus an 8-pixel spacer widget just before Settings. The constructor records
 * each button with its command in m_buttons, and button() searches that list by object name. The
 * band's look comes only from paintEvent, so the tool bar has to stay transparent for the picture
 * to show through.
 */
#include "app/frame/MainToolBar.h"

#include "app/frame/MainPictures.h"

#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Fixed height of the band; the tool bar sits ToolBarTop pixels below its top edge.
constexpr int BandHeight = 61;
constexpr int ToolBarTop = 3;
constexpr int SeparatorWidth = 8;
const QSize ButtonSize(70, 52);

// One button: its object name, its index into MainPictures::toolbarImage, whether it starts
// enabled, and the command it stands for.
struct ButtonSpec {
    const char* name;
    int image;
    bool enabled;
    MainCommand command;
};

// Left to right; the separator "ToolButton7" stands between Stop and Settings.
constexpr ButtonSpec Buttons[] = {
    {"ToolButton4", 0, true, MainCommand::AddFile},  {"ToolButton1", 1, false, MainCommand::Split},
    {"ToolButton2", 2, false, MainCommand::Merge},   {"ToolButton6", 3, false, MainCommand::Stop},
    {"ToolButton3", 4, true, MainCommand::Settings}, {"ToolButton5", 5, true, MainCommand::Exit},
};
} // namespace

MainToolBar::MainToolBar(QWidget* parent)
    : QWidget(parent)
    , m_toolBar(new QToolBar(this)) {
    setObjectName(QStringLiteral("CoolBar1"));
    setFixedHeight(BandHeight);

    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    // Both the attribute and the style sheet clear the tool bar's own background, so the band
    // picture painted in paintEvent shows behind the buttons.
    m_toolBar->setAttribute(Qt::WA_TranslucentBackground);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"));

    // The caption shares the 52-pixel button height with a 32-pixel icon, so it uses a 10-pixel
    // font.
    QFont small = font();
    small.setPixelSize(10);
    // The band is a light picture whatever the desktop's colours: its captions stay dark on it.
    QPalette onBand = palette();
    // Only Active and Inactive are set, so the Disabled group keeps the desktop's colour for
    // buttons that start greyed out, such as Split, Merge and Stop.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        onBand.setColor(group, QPalette::ButtonText, Qt::black);
    for (const ButtonSpec& spec : Buttons) {
        // The spacer is added when the loop reaches Settings, so it lands between Stop and
        // Settings only while Settings follows Stop in Buttons.
        if (spec.command == MainCommand::Settings) {
            auto* gap = new QWidget(m_toolBar);
            gap->setObjectName(QStringLiteral("ToolButton7"));
            gap->setFixedWidth(SeparatorWidth);
            m_toolBar->addWidget(gap);
        }
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setIcon(MainPictures::toolbarImage(spec.image));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(ButtonSize);
        button->setFont(small);
        button->setPalette(onBand);
        button->setEnabled(spec.enabled);
        m_toolBar->addWidget(button);
        // The tool bar is each button's parent; m_buttons only keeps the button paired with its
        // command.
        m_buttons.emplace_back(button, spec.command);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, ToolBarTop, 0, 0);
    layout->setSpacing(0);
    // Left and top alignment keep the tool bar at its natural width instead of stretching it
    // across the band.
    layout->addWidget(m_toolBar, 0, Qt::AlignLeft | Qt::AlignTop);
}

// A linear search over the stored buttons; it returns null for an unknown name, and also for
// "ToolButton7", which is a plain widget not kept in m_buttons.
QToolButton* MainToolBar::button(const QString& objectName) const {
    for (const auto& [button, command] : m_buttons) {
        if (button->objectName() == objectName)
            return button;
    }
    return nullptr;
}

void MainToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Tiles the band picture over the whole widget, so it repeats when the window is wider than
    // the picture.
    painter.drawTiledPixmap(rect(), MainPictures::band());
}
