/*
 * Tests that the caption buttons painted by a program decoration are reported to accessibility
 * tools as children of the window. captionButtonsOf collects the child nodes that have Button role
 * and no QObject behind them. The tests then compare each node's name, screen rectangle, hit test
 * and press action against the decoration's own layout. The default locale is switched to check
 * translated names. Dialogs show only a close button, and disabling the title bar hides all the
 * buttons again.
 */
#include "TEFDemoForms.h"
#include "components/enhancedform/TEFTitleBar.h"
#include "components/enhancedform/TEnhancedForm.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "support/QStringPrinter.h"

#include <QAccessible>
#include <QDialog>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The node pointer is kept so that the test can press the button and compare the hit-test result
// against it.
struct SeenButton {
    QString name;
    QRect rect;
    bool disabled;
    QAccessibleInterface* node;
};

// The buttons a screen reader finds among the window's children, in their order.
std::vector<SeenButton> captionButtonsOf(QWidget* window) {
    std::vector<SeenButton> buttons;
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        // Real child widgets such as the menu bar have an object; the painted buttons do not,
        // which is how they are told apart.
        if (child && !child->object() && child->role() == QAccessible::Button) {
            // Navigation must agree both ways: the child's index and its parent lead back to the
            // same place.
            EXPECT_EQ(form->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), form);
            buttons.push_back({child->text(QAccessible::Name), child->rect(), bool(child->state().disabled), child});
        }
    }
    return buttons;
}

// Layout rectangles are relative to the window, while accessible rectangles are in screen
// coordinates, so the top-left corner is mapped to global coordinates. A button missing from the
// layout gives an empty rectangle.
QRect onScreen(QWidget* window, const TEnhancedForm& decoration, TEFCaptionButton button) {
    for (const TEFButtonPlace& place : decoration.nonClientLayout().buttons) {
        if (place.button == button)
            return QRect(window->mapToGlobal(place.rect.topLeft()), place.rect.size());
    }
    return {};
}

} // namespace

TEST(TEFAccessibleForm, CaptionButtonsNamedAndPressable) {
    // setDefault changes the locale for the whole process, so it is saved here and restored after
    // the loop.
    const QLocale before;
    for (const auto& [language, names] :
         {std::pair{QLocale::English, QStringList{"Close", "Maximize", "Minimize"}},
          std::pair{QLocale::German, QStringList{"Schließen", "Maximieren", "Minimieren"}}}) {
        QLocale::setDefault(QLocale(language));
        // The window content stays English; only the locale changes, so the translated button
        // names come from the locale.
        auto window = makeDemoMainWindow(DemoLanguage::English);
        TEnhancedForm* decoration = attachProgramDecoration(window.get(), ProgramWindowKind::MainWindow);
        window->show();

        const std::vector<SeenButton> seen = captionButtonsOf(window.get());
        ASSERT_EQ(seen.size(), 3u);
        // This is the order in which the accessible children appear, with Close first, and it is
        // paired with names below.
        const TEFCaptionButton order[] = {TEFCaptionButton::Close, TEFCaptionButton::Maximize,
                                          TEFCaptionButton::Minimize};
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].name, names[int(i)]);
            EXPECT_EQ(seen[i].rect, onScreen(window.get(), *decoration, order[i]));
            EXPECT_FALSE(seen[i].disabled);
            // Hit-testing the centre of each button must return the same node pointer that the
            // child list returned.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())
                          ->childAt(seen[i].rect.center().x(), seen[i].rect.center().y()),
                      seen[i].node);
        }

        // Pressed as a click presses them; the maximise button then offers to restore.
        seen[1].node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Pressing Maximize maximises the window and renames the same node to Restore; pressing it
        // again restores the window.
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(seen[1].node->text(QAccessible::Name), language == QLocale::German ? "Wiederherstellen" : "Restore");
        seen[1].node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(window->isMaximized());
        seen[0].node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Close hides the window rather than leaving it shown.
        EXPECT_FALSE(window->isVisible());
    }
    QLocale::setDefault(before);
}

TEST(TEFAccessibleForm, CloseButtonOnDialogsNotBareForms) {
    // A window attached with the Dialog kind exposes exactly one caption button, and pressing it
    // rejects the dialog.
    auto dialog = makeDemoDialog(DemoLanguage::English);
    attachProgramDecoration(dialog.get(), ProgramWindowKind::Dialog);
    dialog->show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.get())->role(), QAccessible::Dialog);
    const std::vector<SeenButton> seen = captionButtonsOf(dialog.get());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].name.isEmpty());
    seen[0].node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // Switched off, the platform draws the frame again and no painted button is announced.
    auto window = makeDemoMainWindow(DemoLanguage::English);
    TEnhancedForm* decoration = attachProgramDecoration(window.get(), ProgramWindowKind::MainWindow);
    window->show();
    // With the title bar disabled, no node matches the painted-button filter.
    decoration->TitleBar()->setEnabled(false);
    EXPECT_TRUE(captionButtonsOf(window.get()).empty());
}
