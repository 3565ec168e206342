#pragma once

#include <QColor>
#include <initializer_list>

// The caption text colour to draw over a strip that runs through `backgrounds`: `preferred`
// while it stands out from each of them (a contrast ratio of at least 2); otherwise
// white or black, whichever stands out more. A dark theme whose highlighted text is dark thus
// still gets a readable title on the painted title bar.
QColor readableCaptionText(const QColor& preferred, std::initializer_list<QColor> backgrounds);

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
