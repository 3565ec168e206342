/*
 * Exercises TEnhancedForm, which replaces a form's native frame with one it draws itself. Tests
 * cover which owners are accepted, how the frameless flag, margins, client size and child
 * positions change and are restored, and how the caption is coloured and repainted. They also
 * cover caption buttons, dragging, resizing and which mouse events reach the form. Helpers build
 * plain or laid-out forms, activate them, and send synthetic mouse events straight to the form.
 * FormState snapshots what the decoration may alter so a test can compare before and after.
 */
#include "components/enhancedform/TEnhancedForm.h"
#include "TEFDemoForms.h"
#include "components/enhancedform/TEFSystemMetrics.h"
#include "components/enhancedform/TEFTBSpecialCaption.h"
#include "components/enhancedform/TEFTitleBar.h"
#include "components/enhancedform/TEnhancedFormProgram.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor Navy(0, 0, 128);
const QColor Gray(128, 128, 128);
const QColor Silver(192, 192, 192);

// A form that remembers which mouse events reached it.
class RecordingForm : public QWidget {
public:
    // Press, release and move are recorded; double clicks are not overridden here and are not
    // recorded.
    QList<QEvent::Type> received;

protected:
    void mousePressEvent(QMouseEvent* event) override { received << event->type(); }
    void mouseReleaseEvent(QMouseEvent* event) override { received << event->type(); }
    void mouseMoveEvent(QMouseEvent* event) override { received << event->type(); }
};

// Sees every paint event of a form before the decoration does.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    // Adds each paint event's region and returns false, so the event still reaches the form and
    // its decoration.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The content sits in a layout, so the decoration must shift it through contentsMargins rather
// than by moving children.
std::unique_ptr<QWidget> makeLaidOutForm() {
    auto form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form.get());
    layout->addWidget(new QLabel(QStringLiteral("Inhalt")));
    form->resize(320, 200);
    return form;
}

// Activation is asynchronous, so events are processed for up to 50 rounds until the form reports
// active. Callers check the result themselves.
void activate(QWidget* form) {
    form->show();
    form->activateWindow();
    for (int round = 0; round < 50 && !form->isActiveWindow(); ++round)
        QCoreApplication::processEvents();
}

// Sends the event directly to the form, bypassing the window system. globalShift moves only the
// global position, so a move can act as a drag by that many pixels while the local point stays on
// the same caption or edge.
void mouse(QWidget* form, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons,
           const QPoint& globalShift = {}) {
    // Press and release report the left button; a move reports no button of its own, only the held
    // buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(form->mapToGlobal(local) + globalShift), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(form, &event);
}

void click(QWidget* form, const QPoint& local) {
    mouse(form, QEvent::MouseButtonPress, local, Qt::LeftButton);
    mouse(form, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

// Finds the first laid-out caption button of that kind. A missing button fails the test and yields
// 0,0.
QPoint buttonCentre(const TEnhancedForm& decoration, TEFCaptionButton button) {
    for (const TEFButtonPlace& place : decoration.nonClientLayout().buttons)
        if (place.button == button)
            return place.rect.center();
    ADD_FAILURE() << "no such button";
    return {};
}

// Covers what the decoration changes on a form: flags, margins, size, mouse tracking and the
// positions of direct children. The defaulted == compares every member, so a restored form must
// match in all of them.
struct FormState {
    Qt::WindowFlags flags;
    QMargins margins;
    QSize size;
    bool tracksMouse;
    QList<QPoint> childPositions;

    explicit FormState(const QWidget& form)
        : flags(form.windowFlags())
        , margins(form.contentsMargins())
        , size(form.size())
        , tracksMouse(form.hasMouseTracking()) {
        for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            childPositions << child->pos();
    }
    bool operator==(const FormState&) const = default;
};

// A null owner, a non-widget object and a child widget are all rejected with the same message. A
// rejected construction leaves no trace: the child keeps its frame and the window gets no
// decoration child.
TEST(TEnhancedForm, OwnerMustBeAForm) {
    QObject plainObject;
    QWidget window;
    auto* child = new QLabel(&window);
    for (QObject* owner : {static_cast<QObject*>(nullptr), &plainObject, static_cast<QObject*>(child)}) {
        try {
            TEnhancedForm decoration(owner);
            ADD_FAILURE() << "accepted an owner that is not a form";
        } catch (const TEnhancedFormError& error) {
            EXPECT_STREQ(error.what(), "The owner of a TEnhancedForm component must be a form...");
        }
    }
    EXPECT_FALSE(child->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.findChildren<TEnhancedForm*>().isEmpty());
}

// The second constructor throws, so its new never yields an object and the first decoration stays
// the only child.
TEST(TEnhancedForm, OnlyOneInstancePerForm) {
    QWidget form;
    auto* first = new TEnhancedForm(&form);
    try {
        new TEnhancedForm(&form);
        ADD_FAILURE() << "accepted a second instance";
    } catch (const TEnhancedFormError& error) {
        EXPECT_STREQ(error.what(), "Only one instance of TEnhancedForm per form is allowed...");
    }
    EXPECT_EQ(form.findChildren<TEnhancedForm*>(), QList<TEnhancedForm*>{first});
}

// The form grows by the frame margins so the client area keeps 320x200. A laid-out form gets the
// margins as contentsMargins. Without a layout each child is moved instead, so the label at 5,6
// ends at 5+left, 6+top.
TEST(TEnhancedForm, DrawsItsOwnFrameAndKeepsTheClientSize) {
    for (bool withLayout : {true, false}) {
        std::unique_ptr<QWidget> form = withLayout ? makeLaidOutForm() : std::make_unique<QWidget>();
        QLabel* child = withLayout ? nullptr : new QLabel(QStringLiteral("x"), form.get());
        if (child)
            child->move(5, 6);
        form->resize(320, 200);
        TEnhancedForm decoration(form.get());
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QMargins margins = decoration.nonClientLayout().margins;
        // The top margin also holds the caption bar, so it must exceed the side border.
        EXPECT_GT(margins.top(), margins.left());
        EXPECT_EQ(decoration.clientRect().size(), QSize(320, 200));
        EXPECT_EQ(form->size(), QSize(320 + margins.left() + margins.right(), 200 + margins.top() + margins.bottom()));
        if (withLayout)
            EXPECT_EQ(form->contentsMargins(), margins);
        else
            EXPECT_EQ(child->pos(), QPoint(5 + margins.left(), 6 + margins.top()));
    }
}

// Whatever title-bar and button hints the form had, it becomes frameless but keeps stay-on-top.
// Deleting the decoration restores the exact original flags.
TEST(TEnhancedForm, FramelessWhateverTitleBarHintsTheFormAskedFor) {
    for (Qt::WindowFlags flags : {
             Qt::WindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
             Qt::WindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint),
             Qt::WindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint),
         }) {
        QDialog form;
        form.setWindowFlags(flags);
        const Qt::WindowFlags before = form.windowFlags();
        auto* decoration = new TEnhancedForm(&form);
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint)) << flags.toInt();
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), before.testFlag(Qt::WindowStaysOnTopHint));
        delete decoration;
        EXPECT_EQ(form.windowFlags(), before);
    }
}

// The demo dialog has a fixed size, so the decoration picks bsDialog. Minimum, maximum and current
// size grow together, keeping the 416x326 client area and the size fixed.
TEST(TEnhancedForm, FixedSizeDialogGrowsByTheFrame) {
    auto dialog = makeDemoDialog(DemoLanguage::English);
    TEnhancedForm decoration(dialog.get());
    EXPECT_EQ(decoration.borderStyle(), TBorderStyle::bsDialog);
    EXPECT_EQ(decoration.clientRect().size(), QSize(416, 326));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->minimumSize(), dialog->size());
}

// Deleting the decoration, disabling it, or disabling only its title bar must each undo every
// change. The snapshot and the grabbed picture must equal those taken before, and the form must
// stay shown.
TEST(TEnhancedForm, DisabledOrGoneLeavesTheFormAsItWas) {
    enum class Way { Destroyed, ComponentDisabled, TitleBarDisabled };
    for (Way way : {Way::Destroyed, Way::ComponentDisabled, Way::TitleBarDisabled})
        for (bool withLayout : {true, false}) {
            std::unique_ptr<QWidget> form = withLayout ? makeLaidOutForm() : std::make_unique<QWidget>();
            if (!withLayout) {
                (new QLabel(QStringLiteral("x"), form.get()))->move(7, 9);
                form->resize(200, 100);
            }
            form->show();
            const FormState before(*form);
            const QImage lookBefore = form->grab().toImage();
            auto* decoration = new TEnhancedForm(form.get());
            // This proves the decoration changed something, so the later equality is not trivially
            // true.
            ASSERT_FALSE(FormState(*form) == before);
            if (way == Way::Destroyed)
                delete decoration;
            else if (way == Way::ComponentDisabled)
                decoration->setEnabled(false);
            else
                decoration->TitleBar()->setEnabled(false);
            EXPECT_TRUE(FormState(*form) == before) << int(way) << " " << withLayout;
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->grab().toImage(), lookBefore) << int(way) << " " << withLayout;
        }
}

// Enabling again reapplies the same flags, margins and size without adding the margins twice.
TEST(TEnhancedForm, EnabledAgainDrawsTheFrameAgain) {
    auto form = makeLaidOutForm();
    TEnhancedForm decoration(form.get());
    const FormState decorated(*form);
    decoration.setEnabled(false);
    decoration.setEnabled(true);
    EXPECT_TRUE(FormState(*form) == decorated);
}

// The decoration is a child of the form, so resetting the form deletes it too, as the QPointer
// shows.
TEST(TEnhancedForm, FormMayDieFirst) {
    auto form = makeLaidOutForm();
    auto* decoration = new TEnhancedForm(form.get());
    QPointer<TEnhancedForm> watch(decoration);
    form.reset();
    EXPECT_TRUE(watch.isNull());
}

// Invalid values are ignored and keep the previous setting. 1, 257 and -5 leave 0, and -5 after 2
// still reads 2.
TEST(TEnhancedForm, NbOfColorsTakesOnlyZeroOrTwoTo256) {
    QWidget form;
    TEnhancedForm decoration(&form);
    TEFTitleBar* titleBar = decoration.TitleBar();
    EXPECT_EQ(titleBar->NbOfColors(), 0);
    struct Case {
        int assigned, expected;
    };
    for (const Case& c : {Case{1, 0}, Case{257, 0}, Case{-5, 0}, Case{2, 2}, Case{-5, 2}, Case{256, 256}, Case{0, 0}}) {
        titleBar->setNbOfColors(c.assigned);
        EXPECT_EQ(titleBar->NbOfColors(), c.expected) << c.assigned;
    }
}

// Caption colours come from Highlight and HighlightedText. They are navy and white while the form
// is active, and gray and silver once the other window takes focus.
TEST(TEnhancedForm, CaptionColoursFollowTheActivationState) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, Navy);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Gray);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Silver);
    QWidget form;
    form.setPalette(palette);
    form.setWindowTitle(QStringLiteral("HHHH"));
    form.resize(400, 100);
    TEnhancedForm decoration(&form);
    QWidget other;
    other.resize(50, 50);

    for (bool active : {true, false}) {
        activate(active ? &form : &other);
        ASSERT_EQ(form.isActiveWindow(), active);
        const QImage look = form.grab().toImage();
        const QRect text = decoration.nonClientLayout().text;
        const QColor caption = active ? Navy : Gray;
        const QColor captionText = active ? QColor(Qt::white) : Silver;
        // Bottom-left of the text rectangle is the gradient's black start, bottom-right its
        // caption-coloured end.
        EXPECT_EQ(look.pixelColor(text.left(), text.bottom()), QColor(Qt::black)) << active;
        EXPECT_EQ(look.pixelColor(text.right(), text.bottom()), caption) << active;
        // The brightest pixel of the text is the text colour, give or take the smoothing of its edges.
        int brightest = 0;
        // Scans a 100-pixel strip starting 20 pixels in for the brightest pixel.
        for (int x = text.left() + 20; x < text.left() + 120; ++x)
            for (int y = text.top(); y <= text.bottom(); ++y)
                brightest = std::max(brightest, qGray(look.pixel(x, y)));
        EXPECT_NEAR(brightest, qGray(captionText.rgb()), 12) << active;
    }
}

// With a plain bsDialog caption and no gradient, the span of light pixels in the text rectangle
// must match the title's width in the title bar's font, within 3 pixels.
TEST(TEnhancedForm, CaptionIsDrawnInTheTitleBarFont) {
    QWidget form;
    form.setWindowTitle(QStringLiteral("HHHHHHHH"));
    form.resize(500, 80);
    TEnhancedForm decoration(&form);
    decoration.setBorderStyle(TBorderStyle::bsDialog);
    decoration.TitleBar()->setType(TGradientType::gtNone);
    const QImage look = form.grab().toImage();
    const QRect text = decoration.nonClientLayout().text;
    int first = -1;
    int last = -1;
    for (int x = text.left(); x <= text.right(); ++x)
        for (int y = text.top(); y <= text.bottom(); ++y)
            if (qGray(look.pixel(x, y)) > 200) {
                first = first < 0 ? x : first;
                last = x;
            }
    const QRect measured = QFontMetrics(decoration.TitleBar()->font()).boundingRect(form.windowTitle());
    EXPECT_NEAR(last - first + 1, measured.width(), 3);
}

// A window icon whose only file does not exist has no pictures, so the caption shows the program
// file's icon. The first 18 pixels of the text rectangle must then contain something brighter than
// the black gradient start.
TEST(TEnhancedForm, IconWithoutPicturesFallsBackToTheProgramFileIcon) {
    QWidget form;
    QIcon missing;
    missing.addFile(QStringLiteral(":/no-such-picture.png"), QSize(16, 16));
    form.setWindowIcon(missing);
    form.resize(300, 80);
    TEnhancedForm decoration(&form);
    decoration.setBorderStyle(TBorderStyle::bsSizeable);
    const QImage look = form.grab().toImage();
    const QRect text = decoration.nonClientLayout().text;
    int brightest = 0;
    for (int x = text.left(); x < text.left() + 18; ++x)
        for (int y = text.top(); y <= text.bottom(); ++y)
            brightest = std::max(brightest, qGray(look.pixel(x, y)));
    EXPECT_GT(brightest, 150); // the gradient starts black; the file icon is light
}

// An inactive caption takes Highlight from the Disabled group, not the Inactive one, so navy in
// both Active and Inactive still turns gray.
TEST(TEnhancedForm, InactiveCaptionTurnsGrey) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, Navy);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Navy);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, Gray);
    EXPECT_EQ(captionColors(palette, true).caption, Navy);
    EXPECT_EQ(captionColors(palette, false).caption, Gray);
}

// The spy is installed after activation has settled, so only the repaint caused by setWindowTitle
// is seen. That repaint must cover the caption rectangle.
TEST(TEnhancedForm, ChangingTheCaptionRepaintsIt) {
    QWidget form;
    form.resize(300, 100);
    TEnhancedForm decoration(&form);
    activate(&form);
    QCoreApplication::processEvents();
    PaintSpy spy;
    form.installEventFilter(&spy);
    form.setWindowTitle(QStringLiteral("Brimvale Parcelon 1.4 - 42%"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.painted.contains(decoration.nonClientLayout().caption));
}

// Maximize toggles between maximised and normal, Minimize minimises, and Close hides the window
// only when press and release both land on it.
TEST(TEnhancedForm, CaptionButtonsDoWhatTheyShow) {
    auto window = makeDemoMainWindow(DemoLanguage::German);
    TEnhancedForm* decoration = attachProgramDecoration(window.get(), ProgramWindowKind::MainWindow);
    window->show();

    click(window.get(), buttonCentre(*decoration, TEFCaptionButton::Maximize));
    EXPECT_TRUE(window->isMaximized());
    click(window.get(), buttonCentre(*decoration, TEFCaptionButton::Maximize));
    EXPECT_FALSE(window->isMaximized());
    click(window.get(), buttonCentre(*decoration, TEFCaptionButton::Minimize));
    EXPECT_TRUE(window->isMinimized());
    window->showNormal();

    // Released away from the button: nothing happens.
    const QPoint close = buttonCentre(*decoration, TEFCaptionButton::Close);
    mouse(window.get(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, close - QPoint(60, 0), Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, close - QPoint(60, 0), Qt::NoButton);
    EXPECT_TRUE(window->isVisible());
    click(window.get(), close);
    EXPECT_FALSE(window->isVisible());
}

// Close on a QDialog rejects it, replacing the Accepted result set beforehand.
TEST(TEnhancedForm, DialogCloseButtonRejectsTheDialog) {
    auto dialog = makeDemoDialog(DemoLanguage::German);
    TEnhancedForm* decoration = attachProgramDecoration(dialog.get(), ProgramWindowKind::Dialog);
    dialog->setResult(QDialog::Accepted);
    dialog->show();
    click(dialog.get(), buttonCentre(*decoration, TEFCaptionButton::Close));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Without biMaximize the maximize button is still laid out, since buttonCentre finds it. Neither
// clicking it nor double-clicking the caption maximises the form.
TEST(TEnhancedForm, InactiveMaximiseButtonDoesNothing) {
    QWidget form;
    form.resize(300, 150);
    TEnhancedForm decoration(&form);
    decoration.setBorderStyle(TBorderStyle::bsSizeable);
    decoration.setBorderIcons(biSystemMenu | biMinimize);
    form.show();
    click(&form, buttonCentre(decoration, TEFCaptionButton::Maximize));
    EXPECT_FALSE(form.isMaximized());
    mouse(&form, QEvent::MouseButtonDblClick, decoration.nonClientLayout().text.center(), Qt::LeftButton);
    EXPECT_FALSE(form.isMaximized());
}

// Sends the full press, release, double-click, release sequence; only the main-window kind
// maximises, the dialog kind does not.
TEST(TEnhancedForm, DoubleClickOnTheCaptionMaximisesASizeableWindow) {
    for (ProgramWindowKind kind : {ProgramWindowKind::MainWindow, ProgramWindowKind::Dialog}) {
        QWidget form;
        form.resize(300, 150);
        TEnhancedForm* decoration = attachProgramDecoration(&form, kind);
        form.show();
        const QPoint caption = decoration->nonClientLayout().text.center();
        mouse(&form, QEvent::MouseButtonPress, caption, Qt::LeftButton);
        mouse(&form, QEvent::MouseButtonRelease, caption, Qt::NoButton);
        mouse(&form, QEvent::MouseButtonDblClick, caption, Qt::LeftButton);
        mouse(&form, QEvent::MouseButtonRelease, caption, Qt::NoButton);
        EXPECT_EQ(form.isMaximized(), kind == ProgramWindowKind::MainWindow);
    }
}

// Local points stay put while the global position shifts by 30,20, so the form moves by exactly
// that amount. A 40-pixel shift from the right edge then widens the form by 40 without moving it.
TEST(TEnhancedForm, DraggingTheCaptionMovesAndTheEdgesResize) {
    QWidget form;
    form.setGeometry(100, 100, 300, 200);
    TEnhancedForm decoration(&form);
    decoration.setBorderStyle(TBorderStyle::bsSizeable);
    form.show();
    const QRect start = form.geometry();

    const QPoint caption = decoration.nonClientLayout().text.center();
    mouse(&form, QEvent::MouseButtonPress, caption, Qt::LeftButton);
    mouse(&form, QEvent::MouseMove, caption, Qt::LeftButton, QPoint(30, 20));
    mouse(&form, QEvent::MouseButtonRelease, caption, Qt::NoButton, QPoint(30, 20));
    EXPECT_EQ(form.geometry(), start.translated(30, 20));

    // x = width-1 is the last column, on the right border.
    const QPoint rightEdge(form.width() - 1, form.height() / 2);
    mouse(&form, QEvent::MouseButtonPress, rightEdge, Qt::LeftButton);
    mouse(&form, QEvent::MouseMove, rightEdge, Qt::LeftButton, QPoint(40, 0));
    mouse(&form, QEvent::MouseButtonRelease, rightEdge, Qt::NoButton, QPoint(40, 0));
    EXPECT_EQ(form.geometry(), start.translated(30, 20).adjusted(0, 0, 40, 0));
}

// Clicks on the caption and moves without a button never reach the form; presses and releases
// inside the client area do.
TEST(TEnhancedForm, TheFormGetsOnlyTheMouseEventsOfItsClientArea) {
    RecordingForm form;
    form.resize(300, 200);
    TEnhancedForm decoration(&form);
    form.show();
    const QPoint inside = decoration.clientRect().center();
    const QPoint onCaption = decoration.nonClientLayout().text.center();

    click(&form, onCaption);
    mouse(&form, QEvent::MouseMove, inside, Qt::NoButton);
    EXPECT_TRUE(form.received.isEmpty()); // moves without a button were never asked for
    click(&form, inside);
    EXPECT_EQ(form.received, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    // A press on the form stays the form's even when released over the caption.
    form.received.clear();
    mouse(&form, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(&form, QEvent::MouseButtonRelease, onCaption, Qt::NoButton);
    EXPECT_EQ(form.received, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

// Both kinds of program window get the decoration named EnhancedForm1 and a left-to-right black
// gradient with an automatic band count. Application info is bold and company info bold italic.
// The main window gets close, maximize and minimize buttons and an icon; the dialog gets only
// close and no icon. All buttons are enabled.
TEST(TEnhancedForm, ProgramWindowsGetTheirDocumentedDecoration) {
    struct Case {
        ProgramWindowKind kind;
        QList<TEFCaptionButton> buttons;
        bool icon;
    };
    for (const Case& c : {
             Case{ProgramWindowKind::MainWindow,
                  {TEFCaptionButton::Close, TEFCaptionButton::Maximize, TEFCaptionButton::Minimize},
                  true},
             Case{ProgramWindowKind::Dialog, {TEFCaptionButton::Close}, false},
         }) {
        std::unique_ptr<QWidget> form;
        if (c.kind == ProgramWindowKind::MainWindow)
            form = makeDemoMainWindow(DemoLanguage::English);
        else
            form = makeDemoDialog(DemoLanguage::English);
        TEnhancedForm* decoration = attachProgramDecoration(form.get(), c.kind);
        EXPECT_EQ(decoration->objectName(), QStringLiteral("EnhancedForm1"));
        EXPECT_EQ(form->findChild<TEnhancedForm*>(QStringLiteral("EnhancedForm1")), decoration);
        const TEFTitleBar* titleBar = decoration->TitleBar();
        EXPECT_EQ(titleBar->NbOfColors(), 0);
        EXPECT_EQ(titleBar->Type(), TGradientType::gtLeftToRight);
        EXPECT_EQ(titleBar->Color(), QColor(Qt::black));
        EXPECT_EQ(titleBar->ApplicationInfo()->FontStyle(), TFontStyles(fsBold));
        EXPECT_EQ(titleBar->CompanyInfo()->FontStyle(), fsBold | fsItalic);
        const TEFNonClientLayout layout = decoration->nonClientLayout();
        QList<TEFCaptionButton> buttons;
        for (const TEFButtonPlace& place : layout.buttons) {
            buttons << place.button;
            EXPECT_TRUE(place.enabled);
        }
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(layout.showsIcon, c.icon);

        activate(form.get());
        const QImage look = form->grab().toImage();
        const QColor caption = captionColors(form->palette(), true).caption;
        // Samples one pixel further in when an icon is shown, then checks the black start and
        // caption-coloured end of the gradient.
        const int left = layout.text.left() + (c.icon ? 1 : 0);
        EXPECT_EQ(look.pixelColor(left, layout.text.bottom()), QColor(Qt::black));
        EXPECT_EQ(look.pixelColor(layout.text.right(), layout.text.bottom()), caption);
    }
}

} // namespace
