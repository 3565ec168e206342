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

// Text that reads on `background` at the contrast ratio ordinary text needs (4.5): `preferred`
// when it has it, else `preferred` moved towards white or black, whichever stands out more, just
// far enough (all the way on a mid-grey that neither reads on at 4.5). A palette's blue link
// colour on a dark window thus becomes a light blue.
QColor readableTextColour(const QColor& preferred, const QColor& background);
inline constexpr double ReadableTextContrast = 4.5;
