/*
 * Renders the part of a form under a control into a picture, encodes it with EncodeJpeg and writes
 * it with saveWholeFile. On any failure m_errorString receives the file name and the reason.
 */
#include "companions/snapshot/TBSnapShot.h"

#include "companions/snapshot/JpegEncoder.h"
#include "core/WholeFileSave.h"

#include <QImage>
#include <QWidget>

TBSnapShot::TBSnapShot(QObject* parent)
    : QObject(parent) {}

bool TBSnapShot::SaveToJPEGFile(int quality, const QString& fileName, QWidget* form, QWidget* control, int xOffset,
                                int yOffset) {
    // Cleared first, so that a success leaves no earlier error behind.
    m_errorString.clear();
    if (!form || !control) {
        m_errorString = QStringLiteral("%1 was not written: there is no form or control to copy.").arg(fileName);
        return false;
    }
    // A control at (10, 20) with offsets (5, 0) gives an area starting at (15, 20) in form
    // coordinates.
    const QRect area(control->x() + xOffset, control->y() + yOffset, control->width(), control->height());
    QImage picture(area.size(), QImage::Format_RGB32);
    // What lies outside the form stays black.
    picture.fill(Qt::black);
    // Only the overlap with the form is rendered, at its place inside the picture. For an area
    // starting at (-5, 0), the form's corner lands at (5, 0) in the picture.
    const QRect shown = area & form->rect();
    if (!shown.isEmpty())
        form->render(&picture, shown.topLeft() - area.topLeft(), QRegion(shown));

    QByteArray jpeg;
    QString reason;
    if (!EncodeJpeg(picture, quality, jpeg, reason)) {
        m_errorString = QStringLiteral("%1 was not written: %2").arg(fileName, reason);
        return false;
    }
    if (!saveWholeFile(fileName, jpeg, reason)) {
        m_errorString = QStringLiteral("%1 was not written: %2").arg(fileName, reason);
        return false;
    }
    return true;
}
