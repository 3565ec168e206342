/*
 * Tests that TBHTML, once its Browser points at a WebBrowser, reads a loaded page's title, body
 * text, rebuilt body markup, links, images and attribute values. The fixture writes pages into a
 * temporary folder and browses to them, running a local event loop until loadFinished arrives or
 * ten seconds pass. The tests cover file and HTTP loads, character set decoding, and a load cut
 * short by a newer address. They also check failed loads and a TBHTML with no browser, where every
 * reader gives empty results and leaves its target list as it was.
 */
#include "components/html/TBHTML.h"
#include "components/html/WebBrowser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A reader with its browser, loading pages written into a temporary folder.
class Reader : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The reader needs its Browser before any BrowseTo; without it, it acts like the
        // unattached reader in WithoutBrowserOrDocumentTheReadersFindNothing and finds nothing.
        m_html.Browser = &m_browser;
    }

    QString page(const char* name, const QByteArray& html) {
        // The markup goes to disk as raw bytes, so the page's own charset or the detection decides
        // how it is decoded; writing the same name again in one test replaces the earlier file.
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(html), html.size());
        // Returned as a file: URL string, the form BrowseTo gets from every caller except the
        // missing-file check.
        return QUrl::fromLocalFile(path).toString();
    }

    // Browses to the address and waits for the document; false when it did not load.
    bool browse(const QString& address) {
        // Stays empty when the timer ends the loop, so value_or(false) turns a timeout into the
        // same false as a failed load.
        std::optional<bool> loaded;
        QEventLoop loop;
        // Connected before BrowseTo so no finish can be missed; the loop as context object drops
        // the connection when browse returns, so later loads never write to this dead optional.
        QObject::connect(&m_browser, &WebBrowser::loadFinished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a page that never comes fails the test
        m_html.BrowseTo(address);
        loop.exec();
        return loaded.value_or(false);
    }

    bool browsePage(const QByteArray& body) {
        // Always page.html, so each call replaces the previous fixture page; every fixture page
        // has the title Fixture.
        return browse(page("page.html", "<html><head><title>Fixture</title></head><body>" + body + "</body></html>"));
    }

    QTemporaryDir m_dir;
    WebBrowser m_browser;
    TBHTML m_html;
};

TEST_F(Reader, ReadsTitleBodyTextAndUpperCaseMarkup) {
    // The title's inner blanks and line break collapse to one blank and its ends are trimmed ("
    // My\n  Page " becomes "My Page"). The body text leaves out style, script, input and comment
    // content and puts line breaks between the paragraph, the link and the text after br.
    ASSERT_TRUE(browse(page("doc.html", R"(<!DOCTYPE html>
<html><head><title>  My
  Page </title><style>p { color: red }</style></head>
<body><p>Hello <b>world</b> &amp; more</p><a href=x.html>X</a><img src='a.png' alt="A &quot;B&quot;"><br>Line
<script>var a = "<A href=\"no.html\">";</script><input type="checkbox" checked><!-- note --></body></html>)")))
        << m_browser.errorString().toStdString();
    EXPECT_EQ(m_html.GetTitel(), QStringLiteral("My Page"));
    EXPECT_EQ(m_html.GetBodyText(), QStringLiteral("Hello world & more\nX\nLine"));
    // The markup comes back with upper-case tag names and double-quoted attributes, entities still
    // escaped, a bare checked written as checked="checked", and script text kept as it was.
    EXPECT_EQ(
        m_html.GetBodyHtml().toStdString(),
        QStringLiteral(R"(<P>Hello <B>world</B> &amp; more</P><A href="x.html">X</A>)"
                       R"(<IMG src="a.png" alt="A &quot;B&quot;"><BR>Line)"
                       "\n"
                       R"(<SCRIPT>var a = "<A href=\"no.html\">";</SCRIPT><INPUT type="checkbox" checked="checked">)"
                       R"(<!-- note -->)")
            .toStdString());
}

TEST_F(Reader, ScansFindLinksImagesAndValuesOfThePage) {
    ASSERT_TRUE(browsePage(R"(<p>Links: <a href="x.html">x</a>, <a href='y.html'>y</a> and <a href="">none</a></p>
<img src=a.png><img alt="second" src="b.png"><span title="tip" class="c">text</span><p>end of page</p>)"));

    // Seeded with "kept" to show that values are appended and nothing is replaced; the unquoted
    // and single-quoted attributes are found because the rebuilt markup writes them double-quoted.
    QStringList links{"kept"};
    // The result does not tell whether anything was found: here links give false after appending
    // three values while images give true after two.
    EXPECT_FALSE(m_html.GetAllLinks(links));
    EXPECT_EQ(links, (QStringList{"kept", "x.html", "y.html", ""}));

    QStringList images;
    EXPECT_TRUE(m_html.GetAllImages(images));
    EXPECT_EQ(images, (QStringList{"a.png", "b.png"}));
    // A second scan appends the same values again; nothing is checked for duplicates.
    EXPECT_TRUE(m_html.GetAllImages(images));
    EXPECT_EQ(images, (QStringList{"a.png", "b.png", "a.png", "b.png"}));

    // The first image has no alt: the scan takes the next alt, in the next image.
    QStringList alts;
    // Arguments are the start text, the prefix and the terminator, as for ScanValues.
    EXPECT_TRUE(m_html.GetAllVar(alts, QStringLiteral("<IMG "), QStringLiteral("alt=\""), QStringLiteral("\"")));
    EXPECT_EQ(alts, QStringList{"second"});
    // An element without the prefix lets the scan find it even inside another element.
    QStringList titles;
    EXPECT_TRUE(m_html.GetAllVar(titles, QStringLiteral("<IMG "), QStringLiteral("title=\""), QStringLiteral("\"")));
    EXPECT_EQ(titles, QStringList{"tip"});

    // The QListWidget overloads add one item per value after the existing items, in call order:
    // three links, two images, then the span's class.
    QListWidget list;
    list.addItem(QStringLiteral("kept"));
    EXPECT_FALSE(m_html.GetAllLinks(list));
    EXPECT_TRUE(m_html.GetAllImages(list));
    EXPECT_TRUE(m_html.GetAllVar(list, QStringLiteral("<SPAN "), QStringLiteral("class=\""), QStringLiteral("\"")));
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    EXPECT_EQ(items, (QStringList{"kept", "x.html", "y.html", "", "a.png", "b.png", "c"}));
}

TEST_F(Reader, APageWithoutPatternsLeavesTheTargetsUntouched) {
    ASSERT_TRUE(browsePage("<p>Nothing to find here, just text.</p>"));
    QStringList values{"kept"};
    EXPECT_FALSE(m_html.GetAllLinks(values));
    EXPECT_FALSE(m_html.GetAllImages(values));
    EXPECT_FALSE(m_html.GetAllVar(values, QStringLiteral("<IMG "), QStringLiteral("src=\""), QStringLiteral("\"")));
    EXPECT_EQ(values, QStringList{"kept"});
    // Only called, with nothing expected of it, on a page that has no images.
    m_html.GetActiveImage(1, 2);
}

TEST_F(Reader, WithoutBrowserOrDocumentTheReadersFindNothing) {
    QStringList values{"kept"};
    // Its Browser is never set, so BrowseTo gives it nothing to read and the readers return empty
    // values or false.
    TBHTML unattached;
    unattached.BrowseTo(page("p.html", "<body><a href=\"x.html\">x</a><p>more text here</p></body>"));
    EXPECT_EQ(unattached.GetTitel(), QString());
    EXPECT_EQ(unattached.GetBodyHtml(), QString());
    EXPECT_FALSE(unattached.GetAllLinks(values));

    // While a page loads and after a failed load there is no document either.
    ASSERT_TRUE(browse(page("p.html", "<body><a href=\"x.html\">x</a><p>more text here</p></body>")));
    // Given as a plain path rather than a file: URL; the error text names the missing file.
    EXPECT_FALSE(browse(m_dir.filePath(QStringLiteral("missing.html"))));
    EXPECT_TRUE(m_browser.errorString().contains(QStringLiteral("missing.html")))
        << m_browser.errorString().toStdString();
    EXPECT_EQ(m_html.GetBodyText(), QString());
    EXPECT_FALSE(m_html.GetAllLinks(values));
    EXPECT_EQ(values, QStringList{"kept"});

    // Any scheme other than file: and http: fails, and the error says which schemes are allowed.
    EXPECT_FALSE(browse(QStringLiteral("ftp://127.0.0.1/page.html")));
    EXPECT_TRUE(m_browser.errorString().contains(QStringLiteral("only file: and http:")));
}

TEST_F(Reader, ANewAddressAbandonsTheLoadStillRunning) {
    int finished = 0;
    // Counts every loadFinished, including the one the browse loop waits for.
    QObject::connect(&m_browser, &WebBrowser::loadFinished, &m_browser, [&finished] { ++finished; });
    // BrowseTo returns while the first load is still running, as isLoading shows, so the next
    // browse starts over it.
    m_html.BrowseTo(page("first.html", "<html><head><title>First</title></head><body>1</body></html>"));
    EXPECT_TRUE(m_browser.isLoading());
    ASSERT_TRUE(browse(page("second.html", "<html><head><title>Second</title></head><body>2</body></html>")));
    // Runs the event loop further so that a late finish from the abandoned first load would still
    // be counted; only the second load may finish.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_html.GetTitel(), QStringLiteral("Second"));
    EXPECT_EQ(m_browser.url().fileName(), QStringLiteral("second.html"));
}

TEST_F(Reader, TextIsDecodedByTheDeclaredOrDetectedCharacterSet) {
    // Three encodings of one title must read alike: UTF-8 with no declaration, a meta charset of
    // iso-8859-1, and the same bytes with no declaration, which the reader has to detect.
    ASSERT_TRUE(browse(page("utf8.html", "<html><head><title>Gr\xC3\xB6\xC3\x9F"
                                         "e</title></head><body>x</body></html>")));
    EXPECT_EQ(m_html.GetTitel(), QString::fromUtf8("Größe"));
    ASSERT_TRUE(browse(page("latin1.html", "<html><head><meta charset=\"iso-8859-1\"><title>Gr\xF6\xDF"
                                           "e</title>"
                                           "</head><body>x</body></html>")));
    EXPECT_EQ(m_html.GetTitel(), QString::fromUtf8("Größe"));
    ASSERT_TRUE(browse(page("undeclared.html", "<html><head><title>Gr\xF6\xDF"
                                               "e</title></head><body>x</body></html>")));
    EXPECT_EQ(m_html.GetTitel(), QString::fromUtf8("Größe"));
}

TEST_F(Reader, LoadsPagesOverHttp) {
    QTcpServer server;
    // No port given, so the system picks a free one, read back through serverPort.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        // The request may come in pieces; it is collected until the blank line that ends the
        // headers, and only then is the reply sent.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &request] {
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            // The page has no meta tag, so the charset in the Content-Type header alone decides
            // how the title is decoded.
            const QByteArray body = "<html><head><title>\xDC"
                                    "ber uns</title></head>"
                                    "<body><a href=\"team.html\">Team</a><p>more text</p></body></html>";
            // Content-Length matches the body, and Connection: close with the disconnect ends the
            // response.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=ISO-8859-1\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/about.html").arg(server.serverPort());
    ASSERT_TRUE(browse(address)) << m_browser.errorString().toStdString();
    // The browser sent a GET for the address's path using HTTP/1.1.
    EXPECT_TRUE(request.startsWith("GET /about.html HTTP/1.1"));
    EXPECT_EQ(m_html.GetTitel(), QString::fromUtf8("Über uns"));
    QStringList links;
    m_html.GetAllLinks(links);
    EXPECT_EQ(links, QStringList{"team.html"});
}

} // namespace
