#pragma once

#include "engine/operation/Language.h"
#include "texts/MainTexts.h"

#include <QString>
#include <QStringView>
#include <span>

class QWidget;

// A text of a dialog in both languages.
struct DialogText {
    QStringView german;
    QStringView english;

    QString in(Language language) const { return (language == Language::German ? german : english).toString(); }
};

// A caption written into the control of that object name; the dialog's own name stands for its
// window title.
struct DialogCaption {
    const char* control;
    DialogText text;
};

void applyCaptions(QWidget* dialog, std::span<const DialogCaption> captions, Language language);

// The name a screen reader gives a control that shows no caption of its own.
struct AccessibleName {
    const char* control;
    DialogText text;
};

void applyAccessibleNames(QWidget* window, std::span<const AccessibleName> names, Language language);
