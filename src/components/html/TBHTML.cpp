/*
 * Forwards addresses to the desktop or to Browser, and reads title, text and markup from Browser's
 * current document. The link, image and value getters all scan GetBodyHtml. Each QListWidget
 * overload collects into a QStringList through its string overload and appends the whole list in
 * one step afterwards. Without a browser or document, the markup is empty and every scan finds
 * nothing.
 */
#include "components/html/TBHTML.h"

#include "components/html/TBHTMLScans.h"
#include "components/html/WebBrowser.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QPointer>
#include <QUrl>

namespace {

// Scans into a list, then appends to the widget if it still exists: the scan lets the
// application process events, and those may close the widget's window.
template <typename Scan>
bool scanIntoWidget(QListWidget& target, Scan scan) {
    // The QPointer turns null if the widget is deleted while the scan processes events.
    QPointer<QListWidget> guard(&target);
    QStringList values;
    // The scan's result is returned even when the widget is gone and nothing was appended.
    const bool result = scan(values);
    if (guard)
        guard->addItems(values);
    return result;
}

} // namespace

TBHTML::TBHTML(QObject* parent)
    : QObject(parent) {}

void TBHTML::CallExternUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void TBHTML::BrowseTo(const QString& address) {
    // Without a browser the call does nothing.
    if (Browser)
        Browser->Navigate(address);
}

QString TBHTML::GetTitel() const {
    // Both checks are needed: Browser can be set while its document is null, during a load or
    // after a failed one.
    return Browser && Browser->document() ? Browser->document()->title() : QString();
}

QString TBHTML::GetBodyText() const {
    return Browser && Browser->document() ? Browser->document()->bodyText() : QString();
}

QString TBHTML::GetBodyHtml() const {
    return Browser && Browser->document() ? Browser->document()->bodyHtml() : QString();
}

bool TBHTML::GetAllLinks(QStringList& target) const {
    // With an empty body the scan finds nothing and returns false.
    return ScanLinks(GetBodyHtml(), target);
}

bool TBHTML::GetAllLinks(QListWidget& target) const {
    return scanIntoWidget(target, [this](QStringList& values) { return GetAllLinks(values); });
}

bool TBHTML::GetAllImages(QStringList& target) const {
    return ScanImages(GetBodyHtml(), target);
}

bool TBHTML::GetAllImages(QListWidget& target) const {
    return scanIntoWidget(target, [this](QStringList& values) { return GetAllImages(values); });
}

bool TBHTML::GetAllVar(QStringList& target, const QString& startText, const QString& valuePrefix,
                       const QString& terminator) const {
    return ScanValues(GetBodyHtml(), startText, valuePrefix, terminator, target);
}

bool TBHTML::GetAllVar(QListWidget& target, const QString& startText, const QString& valuePrefix,
                       const QString& terminator) const {
    // The arguments are captured by reference, which holds because the lambda runs before this
    // call returns.
    return scanIntoWidget(target,
                          [&](QStringList& values) { return GetAllVar(values, startText, valuePrefix, terminator); });
}

// Both coordinates are ignored.
void TBHTML::GetActiveImage(int, int) const {}
