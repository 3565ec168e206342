#pragma once

class QWidget;

// Marks a picture that only decorates (a program picture, an image strip, an unlit lamp):
// assistive technology is told it is not there to be read, so a screen reader passes it by
// instead of announcing an unnamed image.
void markDecorative(QWidget* picture);
