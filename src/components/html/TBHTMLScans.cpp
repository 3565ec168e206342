/*
 * Three scans walk a body's markup character by character, with 1-based positions read through
 * Markup. EventPump processes application events every few thousand steps. ScanLinks has its own
 * loop. ScanValues and ScanImages share scanValues, and differ only in its two ValueScanRules. A
 * value is appended when its terminator is met, so a value still open at the end of the markup is
 * dropped.
 */
#include "components/html/TBHTMLScans.h"

#include <QCoreApplication>

namespace {

// Character positions count from 1, as the scans were designed.
class Markup {
public:
    // Only a reference is kept, so the text must outlive the Markup; each scan keeps both in the
    // same scope.
    explicit Markup(const QString& text)
        : m_text(text) {}

    qsizetype length() const { return m_text.size(); }
    QChar at(qsizetype p) const { return m_text.at(p - 1); }
    QStringView mid(qsizetype p, qsizetype n) const { return QStringView(m_text).mid(p - 1, n); }

private:
    const QString& m_text;
};

// Keeps the window responsive during a long scan without paying for it at every character.
class EventPump {
public:
    void step() {
        // Events are processed on every 4096th step: a 10,000-character body takes fewer than
        // 10,000 steps, so events run at most twice.
        if (++m_steps % 4096 == 0)
            QCoreApplication::processEvents();
    }

private:
    quint64 m_steps = 0;
};

// skipCharacterAfterTerminator leaves the character after a terminator unread.
// startTextRestartsValue lets a startText met inside a value clear that value and go on
// collecting.
struct ValueScanRules {
    bool skipCharacterAfterTerminator;
    bool startTextRestartsValue;
};

bool scanValues(const QString& text, const QString& startText, const QString& valuePrefix, const QString& terminator,
                const ValueScanRules& rules, QStringList& values) {
    // Without a startText no element can begin, so nothing is appended.
    if (startText.isEmpty())
        return false;
    const Markup markup(text);
    const qsizetype length = markup.length();
    EventPump pump;
    bool inElement = false;
    bool collecting = false;
    bool found = false;
    QString value;
    for (qsizetype p = 1; p < length; ++p) {
        pump.step();
        // startText and valuePrefix are only compared while both would still fit before the end of
        // the markup.
        if (startText.size() + p + valuePrefix.size() < length) {
            const QStringView start = markup.mid(p, startText.size());
            const QStringView prefix = markup.mid(p, valuePrefix.size());
            if (start == startText) {
                // p moves to startText's last character, so the loop's increment lands right after
                // it.
                p += startText.size() - 1;
                inElement = true;
                // With the restart rule, a value in progress is cleared and collecting continues.
                // Without it, collecting stops and the partial value is dropped.
                if (collecting && rules.startTextRestartsValue)
                    value.clear();
                else
                    collecting = false;
            }
            if (inElement && prefix == valuePrefix) {
                // p moves to the first value character: at the 's' of 'src="a.png"', a
                // five-character prefix moves p onto 'a'.
                p += valuePrefix.size();
                collecting = true;
                value.clear();
            }
        }
        if (!collecting)
            continue;
        // This is set on the first collected position, so a completed value also makes the result
        // true.
        found = true;
        if (markup.mid(p, terminator.size()) != terminator) {
            value += markup.at(p);
            continue;
        }
        values << value;
        value.clear();
        // For a one-character terminator, skipping adds 1 and the loop adds another, so the
        // character after it is passed over. Not skipping adds 0, so that character is read next.
        p += rules.skipCharacterAfterTerminator ? terminator.size() : terminator.size() - 1;
        // After a terminator, a new startText is needed before another value is collected.
        inElement = false;
        collecting = false;
    }
    return found;
}

} // namespace

bool ScanLinks(const QString& text, QStringList& values) {
    // Matches case-sensitively, against the upper-case tag names WebDocument writes.
    static const QString pattern = QStringLiteral("<A href=\"");
    const Markup markup(text);
    const qsizetype length = markup.length();
    EventPump pump;
    bool collecting = false;
    QString value;
    for (qsizetype p = 1; p < length; ++p) {
        pump.step();
        // In '<A href="x.html">' found at p = 1, the nine-character pattern moves p to 10, the
        // 'x'.
        if (p + pattern.size() < length && markup.mid(p, pattern.size()) == pattern) {
            p += pattern.size();
            collecting = true;
            value.clear();
        }
        if (!collecting)
            continue;
        // The next quote ends the value; 'href=""' appends an empty string.
        if (markup.at(p) != QLatin1Char('"')) {
            value += markup.at(p);
        } else {
            values << value;
            value.clear();
            collecting = false;
        }
    }
    // True only while a link is still open at the end of the markup.
    return collecting;
}

bool ScanValues(const QString& markup, const QString& startText, const QString& valuePrefix, const QString& terminator,
                QStringList& values) {
    // The character after each terminator is skipped, and a startText inside a value drops that
    // value.
    return scanValues(markup, startText, valuePrefix, terminator, {true, false}, values);
}

bool ScanImages(const QString& markup, QStringList& values) {
    // The search resumes right after each closing quote, and a new '<IMG ' inside a value restarts
    // it.
    return scanValues(markup, QStringLiteral("<IMG "), QStringLiteral("src=\""), QStringLiteral("\""), {false, true},
                      values);
}
