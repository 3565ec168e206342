/*
 * Attaches a TEnhancedForm to one of the program's windows and sets its title bar fonts, border
 * style and caption buttons by window kind. Loaded is called last, once the border settings are in
 * place.
 */
#include "TEnhancedFormProgram.h"

#include "TEFTBSpecialCaption.h"
#include "TEFTitleBar.h"
#include "TEnhancedForm.h"

#include <QWidget>

TEnhancedForm* attachProgramDecoration(QWidget* form, ProgramWindowKind kind) {
    // Throws TEnhancedFormError if the form is not a window or already has one; the form owns the
    // result as a QObject child.
    auto* decoration = new TEnhancedForm(form);
    decoration->setObjectName(QStringLiteral("EnhancedForm1"));
    TEFTitleBar* titleBar = decoration->TitleBar();
    titleBar->setNbOfColors(0);
    titleBar->ApplicationInfo()->setFontStyle(fsBold);
    titleBar->CompanyInfo()->setFontStyle(fsBold | fsItalic);
    if (kind == ProgramWindowKind::MainWindow) {
        decoration->setBorderStyle(TBorderStyle::bsSizeable);
        decoration->setBorderIcons(biSystemMenu | biMinimize | biMaximize);
    } else {
        decoration->setBorderStyle(TBorderStyle::bsDialog);
        decoration->setBorderIcons(biSystemMenu);
    }
    // Each border setter above repaints the frame only when its value changes.
    decoration->Loaded();
    return decoration;
}
