#pragma once

#include "engine/operation/Language.h"
#include "settings/SplitSettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The settings dialog's texts in both languages.
// The hidden settings model shows some of them in its labels, so they live beside the model.
namespace SettingsTexts {

// The dialog's numbered messages 1 to 6; the empty text for any other id.
QString TextById(int id, Language language);

// Caption of a dialog component by its objectName ("Form2" is the window title); the empty text
// for a component without a caption.
QString Caption(QStringView component, Language language);

// Every component that has a caption, in the order the dialog writes them.
QStringList CaptionedComponents();

// The size list's (ComboBox1) item of a size index; the empty text for an index that is no size choice.
QString SizeChoiceText(int sizeIndex, Language language);

// The delimiter list's item of a delimiter.
QString CsvDelimiterText(CsvDelimiter delimiter, Language language);

// Where the parts of a split with these settings end (at the size, at line ends, every N rows, as
// CSV with its delimiter), as the information panel says it.
QString LineChoiceText(const SplitSettings& settings, Language language);

} // namespace SettingsTexts
