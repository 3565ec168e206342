// Shows each companion unit at work: evaluates expressions, plots graphs to PNG files, writes a
// melody as a MIDI file, saves a snapshot of a small form as JPEG and reads a local HTML page.
// Usage: companions_example [output folder] [--choose-folder]
#include "companions/TBBrFolder.h"
#include "companions/graphics/TBGraphics.h"
#include "companions/midi/TBMidi.h"
#include "companions/parser/ExpressionError.h"
#include "companions/parser/TBParser.h"
#include "companions/snapshot/TBSnapShot.h"
#include "components/html/TBHTML.h"
#include "components/html/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// One stdout stream for the whole run, made on first use; its text is buffered, which is why main
// flushes it before returning.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// The stderr counterpart of out(), used for every failure message.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// Parses and evaluates each text with x set to the text "2". A text that does not parse prints
// "(not an expression)", and one that parses but fails during evaluation prints the
// ExpressionError message; neither stops the loop.
void evaluateExpressions() {
    out() << "Expressions (x = 2):\n";
    TBParser parser;
    parser.setX(QStringLiteral("2"));
    parser.setPrecision(4);
    // Some texts show the grouping the parser uses: 2^3^2 is 512 read right to left and 64 left to
    // right, and 10-4-3 is 3 left to right and 9 right to left.
    for (const char* text :
         {"2+3*4", "(2+3)*4", "-x^2", "2^3^2", "10-4-3", "sin(pi/2)+lg(1000)", "7 mod 3", "1/3", "1/(x-2)", "2x"}) {
        parser.setExpression(QString::fromLatin1(text));
        out() << "  " << text << " = ";
        if (!parser.CreateTree()) {
            out() << "(not an expression)\n";
            continue;
        }
        try {
            parser.Evaluate();
            out() << parser.ergebnisString() << "\n";
        } catch (const ExpressionError& error) {
            out() << "error: " << error.message() << "\n";
        }
    }
}

// One image to produce. Expressions, colors and steps are read by index as the TBGraphics lists,
// and settings are Qt property names with their values. A colour is the decimal 0xBBGGRR number
// TBGraphics expects, so "255" is pure red and "16711680" pure blue.
struct Plot {
    const char* file;
    QStringList expressions;
    QStringList colors;
    QStringList steps;
    QList<std::pair<const char*, QVariant>> settings;
};

// Each plot gets its own TBGraphics, so settings given to one plot never reach the next. The first
// image that cannot be saved stops the loop and returns false; the printed result is
// DrawToCanvas's return value, 0 when every expression parsed.
bool plotGraphs(const QDir& folder) {
    const Plot plots[] = {
        {"plot-square.png", {"x^2"}, {"255"}, {"0.1"}, {}},
        {"plot-waves.png",
         {"5*sin(x)", "abs(x)-5", "x mod 3"},
         {"255", "32768", "16711680"},
         {"0.05", "0.05", "0.02"},
         {{"PointsOnly", false}, {"Grid", true}, {"GridSpace", 2.0}}},
        {"plot-poles.png",
         {"tan(x)", "ln(x)", "1/x"},
         {"8388736", "33023", "0"},
         {"0.01", "0.05", "0.01"},
         {{"PointsOnly", false}, {"Y_MaxDifference", 8.0}, {"Grid", true}}},
    };
    for (const Plot& plot : plots) {
        TBGraphics plotter;
        plotter.setExpressions(plot.expressions);
        plotter.setColors(plot.colors);
        plotter.setSteps(plot.steps);
        // Names are the Q_PROPERTY names of TBGraphics; QObject::setProperty turns an unknown name
        // into a dynamic property, which the drawing never reads.
        for (const auto& [name, value] : plot.settings)
            plotter.setProperty(name, value);
        // The new image's pixels are undefined. DrawToCanvas clears DestinationWidth by
        // DestinationHeight, 640 by 480 by default, so this size lets the whole image be painted.
        QImage canvas(640, 480, QImage::Format_RGB32);
        const int result = plotter.DrawToCanvas(canvas);
        const QString file = folder.filePath(QString::fromLatin1(plot.file));
        if (!canvas.save(file)) {
            err() << file << " could not be written\n";
            return false;
        }
        out() << "Plotted " << plot.expressions.join(QStringLiteral(", ")) << " to " << file << " (result " << result
              << ")\n";
    }
    return true;
}

// The melody lives in static storage shared by every TBMidi, so it is cleared first. Exact lengths
// keep every byte of each release delta.
bool writeMelody(const QDir& folder) {
    TBMidi midi;
    midi.setExactLengths(true);
    TBMidi::ClearNotes();
    // Each entry is note numbers (comma-separated for a chord, here three notes sounding
    // together), a length code as in MidiLengths.h and a loudness from 0 to 127.
    const std::tuple<const char*, const char*, const char*> melody[] = {
        {"60", "8", "100"}, {"62", "8", "90"},  {"64", "8", "90"},        {"65", "8", "90"},
        {"67", "4", "110"}, {"67", "4", "110"}, {"60,64,67", "P2", "80"},
    };
    out() << "Melody:\n";
    for (const auto& [notes, length, loudness] : melody) {
        TBMidi::AddNote(QString::fromLatin1(notes), QString::fromLatin1(length), QString::fromLatin1(loudness));
        // A chord prints only the frequency of its first note, the text before the first comma.
        const int first = QString::fromLatin1(notes).section(QLatin1Char(','), 0, 0).toInt();
        out() << "  " << notes << " length " << length << ": " << TBMidi::GetHz(first) << " Hz, "
              << TBMidi::LongToStr(TBMidi::GetSekundenOfLength(QString::fromLatin1(length), 2)) << " s\n";
    }
    const QString file = folder.filePath(QStringLiteral("melody.mid"));
    // A note number or loudness outside 0..127 fails the whole write before anything is saved,
    // with the reason in errorString.
    if (!midi.WriteMidiFile(file)) {
        err() << midi.errorString() << "\n";
        return false;
    }
    // CountBytes counts only the note track's events, without its chunk header; for these seven
    // entries it is 83.
    out() << "Wrote " << file << " (note track " << midi.CountBytes() << " bytes, " << TBMidi::GetStringInstrument(0)
          << ")\n";
    return true;
}

bool saveSnapshot(const QDir& folder) {
    QWidget form;
    form.resize(320, 160);
    form.setWindowTitle(QStringLiteral("Snapshot"));
    // The panel, its label and its button are owned by form and go with it when the function
    // returns.
    auto* panel = new QWidget(&form);
    panel->setGeometry(20, 20, 280, 120);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("A form area saved as JPEG"), panel));
    layout->addWidget(new QPushButton(QStringLiteral("Button"), panel));
    // Showing the form and processing events lays out and paints the panel before it is grabbed.
    form.show();
    QApplication::processEvents();

    TBSnapShot snapshot;
    const QString file = folder.filePath(QStringLiteral("snapshot.jpg"));
    if (!snapshot.SaveToJPEGFile(85, file, &form, panel, 0, 0)) {
        err() << snapshot.errorString() << "\n";
        return false;
    }
    // The printed coordinates repeat the setGeometry call; they are not read back.
    out() << "Saved the panel at (20, 20), 280 x 120, to " << file << "\n";
    return true;
}

// Writes a fixed HTML page into the folder, loads it in a WebBrowser and reads its title, text,
// links and images through TBHTML. Its img elements point at the PNG files plotGraphs has already
// written, because main calls this function last.
bool readPage(const QDir& folder) {
    const QString file = folder.filePath(QStringLiteral("page.html"));
    QFile page(file);
    const QByteArray html = "<html><head><title>Companion page</title></head><body>"
                            "<h1>Links and pictures</h1><p>See <a href=\"first.html\">the first</a> and "
                            "<a href=\"second.html\">the second</a> page.</p>"
                            "<img src=\"plot-square.png\" alt=\"square\"><img alt=\"waves\" src=\"plot-waves.png\">"
                            "<p>The end.</p></body></html>";
    // A short write counts as a failure, as does a failed open or flush.
    if (!page.open(QIODevice::WriteOnly) || page.write(html) != html.size() || !page.flush()) {
        err() << file << " could not be written: " << page.errorString() << "\n";
        return false;
    }
    page.close();

    WebBrowser browser;
    TBHTML reader;
    reader.Browser = &browser;
    QEventLoop loop;
    bool loaded = false;
    // Connected before BrowseTo so that the loop below ends on the load's outcome; loaded keeps
    // its ok flag.
    QObject::connect(&browser, &WebBrowser::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    reader.BrowseTo(QUrl::fromLocalFile(file).toString());
    loop.exec();
    if (!loaded) {
        err() << browser.errorString() << "\n";
        return false;
    }
    QStringList links;
    QStringList images;
    reader.GetAllLinks(links);
    reader.GetAllImages(images);
    // Newlines in the body text become " / " so the text stays on one output line.
    out() << "Read " << file << ": title \"" << reader.GetTitel() << "\"\n"
          << "  text: " << reader.GetBodyText().replace(QLatin1Char('\n'), QStringLiteral(" / ")) << "\n"
          << "  links: " << links.join(QStringLiteral(", ")) << "\n"
          << "  images: " << images.join(QStringLiteral(", ")) << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Drops the program name. --choose-folder is removed wherever it stands, so the folder may
    // come before or after it; the first remaining argument is the folder, the current directory
    // by default.
    QStringList arguments = QApplication::arguments().mid(1);
    const bool chooseFolder = arguments.removeAll(QStringLiteral("--choose-folder")) > 0;
    QDir folder(arguments.value(0, QDir::currentPath()));
    // mkpath(".") creates the folder with any missing parents and also succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        err() << folder.path() << " could not be created\n";
        return 1;
    }

    evaluateExpressions();
    // The && chain stops at the first failing step, so the later files are not produced.
    const bool done = plotGraphs(folder) && writeMelody(folder) && saveSnapshot(folder) && readPage(folder);
    // The folder dialog opens only when every file was produced and the flag was given.
    if (done && chooseFolder) {
        TBBrFolder browser;
        const QString chosen = browser.Execute(folder.absolutePath(), QStringLiteral("Choose a folder"), nullptr);
        out() << "Chosen folder: " << (chosen.isEmpty() ? QStringLiteral("(none)") : chosen) << "\n";
    }
    out().flush();
    return done ? 0 : 1;
}
