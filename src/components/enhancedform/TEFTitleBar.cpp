/*
 * Holds the self-drawn title bar's settings and paints its caption strip. Each setter ignores an
 * unchanged value and otherwise repaints through Update, which does nothing while the title bar is
 * off. paintCaption draws in layers: gradient bands over the text area, then the icon and buttons,
 * and last the company, application and caption texts as planCaptionTexts places them. Activation
 * comes from the window until noteActivation first reports it.
 */
#include "TEFTitleBar.h"

#include "TEFCaptionButtonPainter.h"
#include "TEFCaptionContrast.h"
#include "TEFCaptionText.h"
#include "TEFGradient.h"
#include "TEFSystemMetrics.h"
#include "TEFTBSpecialCaption.h"
#include "TEnhancedForm.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QWidget>

TEFTitleBar::TEFTitleBar(TEnhancedForm* owner)
    : TEFBase(owner)
    , m_applicationInfo(std::make_unique<TEFTBSpecialCaption>(this, fsBold))
    , m_companyInfo(std::make_unique<TEFTBSpecialCaption>(this, fsBold | fsItalic)) {
    // Fills the font and the metrics fitted to it before anything can paint.
    reloadSystemFont();
}

TEFTitleBar::~TEFTitleBar() = default;

void TEFTitleBar::setAlignment(TAlignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Update();
}

void TEFTitleBar::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    Update();
}

void TEFTitleBar::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    // Stored before painting so the owner sees the new state; Paint is called directly because
    // Update returns early once m_enabled is false.
    m_enabled = enabled;
    // Switching the title bar off gives the window its platform frame back at once.
    m_owner->Paint();
}

void TEFTitleBar::setNbOfColors(int count) {
    // A count the check rejects, such as 1, leaves the property unchanged and causes no repaint.
    if (!acceptsNbOfColors(count) || count == m_nbOfColors)
        return;
    m_nbOfColors = count;
    Update();
}

void TEFTitleBar::setType(TGradientType type) {
    if (type == m_type)
        return;
    m_type = type;
    Update();
}

void TEFTitleBar::Update() {
    if (m_enabled)
        m_owner->Paint();
}

void TEFTitleBar::noteActivation(bool active) {
    m_active = active;
    m_stateKnown = true;
}

bool TEFTitleBar::isActive() const {
    // Once noteActivation has run, its last report wins even over the form's own isActiveWindow.
    if (m_stateKnown)
        return m_active;
    return m_owner->form()->isActiveWindow();
}

void TEFTitleBar::reloadSystemFont() {
    m_font = systemCaptionFont();
    m_metrics = systemCaptionMetrics(*QApplication::style(), m_font);
}

QFont TEFTitleBar::fontWithStyle(TFontStyles style) const {
    // Only the four style attributes are replaced; family and size stay the system's. For fsBold |
    // fsItalic the result is bold italic with underline and strike-out cleared.
    QFont font = m_font;
    font.setBold(style.testFlag(fsBold));
    font.setItalic(style.testFlag(fsItalic));
    font.setUnderline(style.testFlag(fsUnderline));
    font.setStrikeOut(style.testFlag(fsStrikeOut));
    return font;
}

namespace {

QPixmap captionIcon(const QWidget& form, int side) {
    // The form's icon falls back to the application's; the last resort is the desktop's icon of
    // a program file. An icon whose files are missing draws nothing and counts as none.
    const QSize size(side, side);
    const qreal ratio = form.devicePixelRatio();
    // Asked at the form's device pixel ratio, so a side of 16 on a ratio-2 screen yields a
    // 32-pixel image drawn 16 wide.
    QPixmap picture = form.windowIcon().pixmap(size, ratio);
    if (picture.isNull())
        picture = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                   form.style()->standardIcon(QStyle::SP_FileIcon))
                      .pixmap(size, ratio);
    return picture;
}

QString captionOf(const QWidget& form) {
    QString title = form.windowTitle();
    // A window title of "Doc[*]" becomes "Doc*" when modified and "Doc" otherwise.
    title.replace(QStringLiteral("[*]"), form.isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}

void drawCaptionText(QPainter& painter, const QFont& font, const QString& text, int left, const QRect& area) {
    // The box runs from left to the area's right edge inclusive, since QRect::right is one less
    // than left plus width; a left at or past that edge leaves no width and nothing is drawn,
    // otherwise the text is cut with an ellipsis to fit.
    const QRect box(left, area.top(), area.right() + 1 - left, area.height());
    if (box.width() <= 0)
        return;
    painter.setFont(font);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

} // namespace

void TEFTitleBar::paintCaption(QPainter& painter, const TEFNonClientLayout& layout,
                               const TEFCaptionPaintState& state) const {
    if (layout.caption.isEmpty())
        return;
    const QWidget& form = *m_owner->form();
    const TEFCaptionColors colors = captionColors(form.palette(), state.active);
    QRect text = layout.text;

    // The bands cover only the text area, blending from the palette's caption colour to m_color
    // with the count and direction set by m_nbOfColors and m_type.
    for (const TEFGradientBand& band :
         gradientBands(m_type, colors.caption.rgb(), m_color.rgb(), text.left(), text.width(), m_nbOfColors))
        painter.fillRect(QRect(band.left, text.top(), band.right - band.left, text.height()), QColor(band.color));
    // The strip right of the text area gets the flat caption colour: text right 199 and caption
    // right 259 give a fill from x 200, 60 wide.
    painter.fillRect(
        QRect(text.right() + 1, layout.caption.top(), layout.caption.right() - text.right(), layout.caption.height()),
        colors.caption);

    if (layout.showsIcon) {
        painter.drawPixmap(layout.icon, captionIcon(form, layout.icon.width()));
        // The texts start past the icon plus a one-pixel gap: a 16-wide icon moves the left edge
        // by 17.
        text.setLeft(text.left() + 1 + layout.icon.width());
    }

    const bool maximized = form.isMaximized();
    const bool minimized = form.isMinimized();
    for (const TEFButtonPlace& place : layout.buttons) {
        // Maximize is drawn as a restore button while the form is maximized, Minimize while it is
        // minimized.
        const bool restore = (place.button == TEFCaptionButton::Maximize && maximized) ||
                             (place.button == TEFCaptionButton::Minimize && minimized);
        paintCaptionButton(painter, *form.style(), form.palette(), place, state.pressedButton == place.button, restore);
    }

    const QFont companyFont = fontWithStyle(m_companyInfo->FontStyle());
    const QFont applicationFont = fontWithStyle(m_applicationInfo->FontStyle());
    const QString caption = captionOf(form);
    TEFCaptionTextWidths widths;
    widths.company = captionTextSlot(QFontMetrics(companyFont).horizontalAdvance(m_companyInfo->Caption()),
                                     m_companyInfo->isPresent());
    widths.application = captionTextSlot(QFontMetrics(applicationFont).horizontalAdvance(m_applicationInfo->Caption()),
                                         m_applicationInfo->isPresent());
    widths.caption = captionTextSlot(QFontMetrics(m_font).horizontalAdvance(caption), !caption.isEmpty());
    const TEFCaptionTextPlan plan = planCaptionTexts(text.left(), text.right() + 1, widths, m_alignment);

    painter.save();
    // The text colour is checked against both the caption colour and the gradient's end colour,
    // since the text may sit over either.
    painter.setPen(readableCaptionText(colors.text, {colors.caption, m_color}));
    if (plan.showCompany)
        drawCaptionText(painter, companyFont, m_companyInfo->Caption(), plan.companyLeft, text);
    if (plan.showApplication)
        drawCaptionText(painter, applicationFont, m_applicationInfo->Caption(), plan.applicationLeft, text);
    drawCaptionText(painter, m_font, caption, plan.captionLeft, text);
    painter.restore();
}
