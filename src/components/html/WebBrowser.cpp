/*
 * Navigate abandons any running load, clears the document and error text, and parses the address.
 * An unsupported scheme produces a queued failure. Otherwise a GET starts, and its finished signal
 * runs finishLoading, which either builds a WebDocument or records an error through fail. Either
 * path emits loadFinished. An abandoned load is disconnected and emits nothing. m_navigation
 * numbers the navigations, so a queued failure from an earlier Navigate drops itself.
 */
#include "components/html/WebBrowser.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

// The charset a server named in its Content-Type header, or empty text.
QString declaredCharset(const QNetworkReply& reply) {
    // In 'text/html; Charset = "utf-8"' the capture is 'utf-8'; it stops at a quote, semicolon or
    // whitespace.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A missing header gives empty text, which does not match, so the charset is empty.
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    const QRegularExpressionMatch match = charset.match(type);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

WebBrowser::WebBrowser(QObject* parent)
    : QObject(parent) {}

WebBrowser::~WebBrowser() {
    // The running reply is disconnected first, so it cannot call back into a browser being
    // destroyed.
    abandonLoad();
}

void WebBrowser::abandonLoad() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // m_reply is cleared first, so isLoading is false from here on.
    m_reply = nullptr;
    // Aborting emits finished; nobody is to hear of this load any more.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void WebBrowser::Navigate(const QString& address) {
    abandonLoad();
    // The counter moves on every call, which invalidates failures still queued from earlier calls.
    ++m_navigation;
    m_document.reset();
    m_errorString.clear();
    // An absolute local path becomes a file: URL.
    m_url = QUrl::fromUserInput(address.trimmed(), QString(), QUrl::AssumeLocalFile);
    const QString scheme = m_url.scheme().toLower();
    // The scheme is lowercased, so 'HTTP:' passes; other schemes, such as ftp: or mailto:, fail.
    if (scheme != QLatin1String("file") && scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Reported like any other failure: after Navigate has returned.
        QMetaObject::invokeMethod(
            this,
            [this, navigation = m_navigation] {
                // The number captured at queue time must still be current, or a newer Navigate has
                // replaced this one.
                if (navigation == m_navigation)
                    fail(QStringLiteral("only file: and http: addresses can be read"));
            },
            Qt::QueuedConnection);
        return;
    }
    m_reply = m_network.get(QNetworkRequest(m_url));
    connect(m_reply, &QNetworkReply::finished, this, &WebBrowser::finishLoading);
}

void WebBrowser::finishLoading() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // m_reply is null when the load was abandoned, or when the reply object is already gone.
    if (!reply)
        return;
    reply->deleteLater();
    // On error no document is set, so document() stays null.
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    m_document = WebDocument::fromHtml(reply->readAll(), declaredCharset(*reply));
    emit loadFinished(true);
}

void WebBrowser::fail(const QString& reason) {
    m_errorString = QStringLiteral("%1 could not be loaded: %2").arg(m_url.toDisplayString(), reason);
    emit loadFinished(false);
}
