#pragma once

#include "engine/operation/Language.h"

#include <QString>

// The Add dialog's filter ("All Files (*.*)|*.*": description and pattern pairs separated by
// "|") in the file dialog's form. "*.*" means every file, also names without a dot.
QString FileDialogFilter(const QString& filterText);

// The Add dialog's filter text in the language, as the window's captions give it.
QString OpenDialogFilterText(Language language);
