/*
 * Builds the fixed-size modal about dialog and keeps its texts and link colours current. The
 * constructor creates the address opener, lays out the controls and fixes the size.
 * Language-dependent texts are written only when the dialog goes from hidden to shown, which is
 * why setLanguage waits for the next showing. The two address labels act as links: the dialog
 * filters their events and hands the address to the opener on a left-button release. Closing gives
 * activation back to the window that was active when the dialog opened.
 */
#include "dialogs/AboutDialog.h"

#include "components/DecorativeImage.h"
#include "components/enhancedform/TEFCaptionContrast.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "components/html/TBHTML.h"
#include "dialogs/AboutDialogTexts.h"
#include "dialogs/DialogWidgets.h"
#include "texts/MainTexts.h"
#include "texts/ProgramIdentity.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Side in pixels of the square the program picture is scaled into.
constexpr int IconSize = 64;

// Sets the size in pixels rather than points, in line with the pixel measures used throughout the
// dialog.
QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// KeepAspectRatio keeps a non-square source whole inside the 64 by 64 square instead of stretching
// it.
QPixmap programPicture() {
    return QPixmap(QStringLiteral(":/parcelon-128.png"))
        .scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The logo's own colours, whatever the palette: its text on its badge.
const QColor LogoBadge(0x1f, 0x4e, 0x8c);
const QColor LogoText(Qt::white);

// The logo beside the note on how the program was made.
QPixmap toolLogo() {
    // A transparent 32 by 32 canvas lets the window show through the badge's rounded corners. The
    // badge is inset by one pixel (30 by 30 at 1,1) with a 6 pixel corner radius, while the text
    // is centred on the whole canvas.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(LogoBadge);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(LogoText);
    painter.setFont(pixelFont(QStringLiteral("Arial"), 11, true));
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("C++"));
    return picture;
}
} // namespace

// The opener is created before anything else so BHTML1() returns it from construction on, even if
// the dialog is never shown.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    setModal(true);
    useDialogBorder(this);
    m_html = new TBHTML(this);
    m_html->setObjectName(QStringLiteral("BHTML1"));
    buildLayout();
    // The fixed size overrides the layout's size hint, so the window cannot be resized.
    setFixedSize(307, 226);
    attachProgramDecoration(this, ProgramWindowKind::Dialog);
}

// Rows from top to bottom: the framed icon beside the names, the author, the two address labels,
// the logo with its note, a sunken line, and the rights notice beside Close. The maker's address
// and the version are left empty here and written at each showing.
void AboutDialog::buildLayout() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    // A black Window colour plus autoFillBackground gives the icon a black backdrop inside the
    // sunken panel.
    QPalette black = frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    frame->setPalette(black);
    auto* icon = makeLabel(frame, "Image1");
    icon->setPixmap(programPicture());
    icon->setAlignment(Qt::AlignCenter);
    markDecorative(icon);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(icon);

    auto* maker = makeLabel(this, "Label2");
    maker->setText(AboutMakerName.toString());
    maker->setFont(pixelFont(QStringLiteral("Arial"), 16, true));
    auto* product = makeLabel(this, "Label7");
    product->setText(AboutProductName.toString());
    product->setFont(pixelFont(QStringLiteral("Arial Black"), 32, true));
    m_version = makeLabel(this, "Label6");
    // No spacing keeps the maker, product and version lines stacked tightly.
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(maker);
    names->addWidget(product);
    names->addWidget(m_version);
    auto* top = new QHBoxLayout;
    top->addWidget(frame);
    // The stretch factor of 1 gives all spare width to the names column, so the icon frame keeps
    // its own size.
    top->addLayout(names, 1);

    auto* author = makeLabel(this, "Label4", true);
    m_productAddress = makeLinkLabel("Label8");
    m_productAddress->setText(AboutProductWebAddress.toString());
    m_makerAddress = makeLinkLabel("Label1");

    auto* logo = makeLabel(this, "Image3");
    logo->setPixmap(toolLogo());
    // The note beside it says in words what the logo shows.
    markDecorative(logo);
    auto* note = makeLabel(this, "Label5", true);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(logo);
    noteRow->addWidget(note, 1);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* rights = makeLabel(this, "Label3");
    rights->setText(AboutRightsNotice.toString());
    rights->setFont(pixelFont(QStringLiteral("Arial"), 10, false));
    m_close = makeSpeedButton(this, "BitBtn1", style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(m_close, &QToolButton::clicked, this, &AboutDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(rights, 1);
    bottom->addWidget(m_close);

    auto* page = new QVBoxLayout(this);
    // Outer margins in pixels; the slightly smaller bottom margin and the 3 pixel spacing have to
    // fit the fixed 307 by 226 size.
    page->setContentsMargins(8, 8, 8, 6);
    page->setSpacing(3);
    page->addLayout(top);
    page->addWidget(author);
    page->addWidget(m_productAddress);
    page->addWidget(m_makerAddress);
    page->addLayout(noteRow);
    page->addWidget(bevel);
    page->addLayout(bottom);
}

// Underline and pointing cursor make the label look like a link. Installing the dialog as its
// event filter routes the label's clicks to eventFilter.
QLabel* AboutDialog::makeLinkLabel(const char* name) {
    auto* label = makeLabel(this, name);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

// Only stored; prepareShowing reads it when the dialog next opens.
void AboutDialog::setLanguage(Language language) {
    m_language = language;
}

// Id 1 returns the German address only for German, the English one for any other language. For
// example, id 1 with English gives the English address, and id 4 gives an empty string.
QString AboutDialog::TextById(int id, Language language) {
    switch (id) {
    case 1:
        return language == Language::German ? ProgramIdentity::WebAddressGerman : ProgramIdentity::WebAddressEnglish;
    case 2:
        return AboutTitleStart.in(language);
    case 3:
        return AboutVersionWord.in(language);
    default:
        return {};
    }
}

// Work is done only on the hidden-to-shown transition, so a repeated setVisible(true) rewrites
// nothing. The owner is taken before the dialog becomes active, while it still has the keyboard.
// Texts are written and the window is centred before the base call makes it visible.
void AboutDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        m_owner = activeOwnerOf(this);
        prepareShowing();
        centreOnScreen(this);
    }
    QDialog::setVisible(visible);
}

// Only the logo's pair, white text on the badge colour. It is static, so it can be read without
// building a dialog.
std::vector<std::pair<QColor, QColor>> AboutDialog::paintedTextColours() {
    return {{LogoText, LogoBadge}};
}

// Only the Active and Inactive groups are set; Disabled keeps the label's colours. WindowText is
// the role a QLabel paints plain text with, and the contrast is judged against the dialog's Window
// colour, not the label's.
void AboutDialog::colourLinks() {
    // The palette's link colour, lightened or darkened where it does not read on the window.
    const QPalette shown = palette();
    for (QLabel* link : {m_makerAddress, m_productAddress}) {
        QPalette colours = link->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            colours.setColor(
                group, QPalette::WindowText,
                readableTextColour(shown.color(group, QPalette::Link), shown.color(group, QPalette::Window)));
        link->setPalette(colours);
    }
}

// Activation returns after the base class has closed the dialog. m_owner may be null, either
// because no owner was active at opening or because the QPointer was cleared; returnFocusTo
// ignores that.
void AboutDialog::done(int result) {
    QDialog::done(result);
    returnFocusTo(m_owner);
}

// Links are recoloured at each showing so a palette changed while the dialog was hidden is picked
// up. The title joins the start text, name and version with no separator, so any spacing must come
// from the texts.
void AboutDialog::prepareShowing() {
    colourLinks();
    applyCaptions(this, AboutCaptions, m_language);
    m_makerAddress->setText(TextById(1, m_language));
    setWindowTitle(TextById(2, m_language) + ProgramIdentity::Name + ProgramIdentity::Version);
    m_version->setText(TextById(3, m_language) + ProgramIdentity::Version);
}

// The base class still handles the event after the links are recoloured.
void AboutDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        colourLinks();
    QDialog::changeEvent(event);
}

// Enter or Return without Alt or Ctrl clicks Close, which emits clicked and so accepts. Other
// keys, Escape among them, go to QDialog.
void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(*event))
        m_close->click();
    else
        QDialog::keyPressEvent(event);
}

// The maker's address is looked up for the current language at click time; the product address is
// fixed. The event is passed on afterwards, so the label still receives it.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_makerAddress)
            m_html->CallExternUrl(TextById(1, m_language));
        else if (watched == m_productAddress)
            m_html->CallExternUrl(AboutProductWebAddress.toString());
    }
    return QDialog::eventFilter(watched, event);
}
