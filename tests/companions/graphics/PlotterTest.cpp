/*
 * Tests the function plotter TBGraphics and its plane-to-pixel helpers UmrechnenX and UmrechnenY.
 * Each drawing test sets expressions, colours and steps as parallel string lists plus Qt
 * properties, draws onto a dark blue RGB32 image with DrawToCanvas, and reads pixels back. By
 * default the background ends up white, the axis cross black, and curves of colour 255 red.
 * DrawToCanvas returns 0 on success, the 1-based index of the last expression that did not parse,
 * or -1 after Cancel. On the default window of -10 to 10, there are 32 pixels per unit across and
 * 24 down.
 */
#include "companions/graphics/PlaneTransform.h"
#include "companions/graphics/TBGraphics.h"

#include <QImage>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb silver = qRgb(192, 192, 192);

QRgb at(const QImage& image, int x, int y) {
    // Forces the alpha byte to opaque so pixels compare equal to qRgb colours whatever alpha the
    // image holds.
    return (image.pixel(x, y) & 0xFFFFFF) | 0xFF000000;
}

int countInColumns(const QImage& image, QRgb colour, int fromX, int toX) {
    int count = 0;
    // Both column bounds are inclusive, and every row of those columns is counted.
    for (int x = fromX; x <= toX; ++x)
        for (int y = 0; y < image.height(); ++y)
            count += at(image, x, y) == colour;
    return count;
}

QImage blankCanvas(int width = 640, int height = 480) {
    QImage image(width, height, QImage::Format_RGB32);
    // Qt::darkBlue is qRgb(0, 0, 128), the colour the flood test expects where nothing is painted.
    image.fill(Qt::darkBlue);
    return image;
}

TEST(Plotter, PlaneToPixelTransforms) {
    // Columns scale as (x - from) / (to - from) * width, so 0 on -10 .. 10 lands at 10 / 20 * 640
    // = 320, and -9.99 at 0.32 drops to 0.
    EXPECT_EQ(UmrechnenX(0, 640, -10, 10), 320);
    EXPECT_EQ(UmrechnenX(-10, 640, -10, 10), 0);
    EXPECT_EQ(UmrechnenX(10, 640, -10, 10), 640);
    EXPECT_EQ(UmrechnenX(-9.99L, 640, -10, 10), 0);
    // Rows run the other way: y = 10 is row 0, and -0.01 gives 10.01 / 20 * 480 = 240.24, which
    // drops to 240.
    EXPECT_EQ(UmrechnenY(0, 480, -10, 10), 240);
    EXPECT_EQ(UmrechnenY(10, 480, -10, 10), 0);
    EXPECT_EQ(UmrechnenY(-0.01L, 480, -10, 10), 240);
    // The range counts in whole units: 0 .. 1.5 scales as 0 .. 1.
    EXPECT_EQ(UmrechnenX(1, 640, 0, 1.5L), 640);
    // Narrower than one unit: the exact width; no width at all: 0.
    EXPECT_EQ(UmrechnenX(0.25L, 640, 0, 0.5L), 320);
    EXPECT_EQ(UmrechnenY(0.25L, 480, 0, 0.5L), 240);
    EXPECT_EQ(UmrechnenX(5, 640, 5, 5), 0);
    // Values far off the plane stay far off the canvas instead of overflowing.
    EXPECT_EQ(UmrechnenY(1e30L, 480, -10, 10), -10000000);
    EXPECT_EQ(UmrechnenY(-1e30L, 480, -10, 10), 10000000);
}

TEST(Plotter, SquareOnTheDefaultWindowPutsAPointEveryThirdColumn) {
    TBGraphics plotter;
    plotter.setExpressions({QStringLiteral("x^2")});
    plotter.setColors({QStringLiteral("255")});
    plotter.setSteps({QStringLiteral("0.1")});
    QImage image = blankCanvas();
    ASSERT_EQ(plotter.DrawToCanvas(image), 0);

    // The cross meets at (320, 240); its lines leave out row and column 0.
    EXPECT_EQ(at(image, 320, 1), black);
    EXPECT_EQ(at(image, 320, 479), black);
    EXPECT_EQ(at(image, 1, 240), black);
    EXPECT_EQ(at(image, 639, 240), black);
    EXPECT_EQ(at(image, 320, 0), white);
    EXPECT_EQ(at(image, 0, 240), white);
    EXPECT_EQ(at(image, 10, 10), white);

    // Loop columns 1, 4, 7 ... each set the pixel one left of and above their point:
    // column 319 is x = -0.03125, y = 0.00098, row 239 -> pixel (318, 238).
    EXPECT_EQ(at(image, 318, 238), red);
    // x = -3.03125 gives y = 9.1887, which is row 240 - 9.1887 * 24 = 19.5, so the pixel one above
    // lands in row 18.
    EXPECT_EQ(at(image, 222, 18), red); // column 223: x = -3.03125
    EXPECT_EQ(at(image, 417, 13), red); // column 418: x = 3.0625
    // Loop columns 220 to 418 in steps of 3 give (418 - 220) / 3 + 1 = 67 points.
    int points = 0;
    for (int x = 0; x < image.width(); ++x) {
        const int inColumn = countInColumns(image, red, x, x);
        // Each loop column 3k + 1 writes to pixel column 3k, so red may appear only in columns
        // divisible by 3, and at most once in each.
        if (x % 3 != 0)
            EXPECT_EQ(inColumn, 0) << "column " << x;
        else
            EXPECT_LE(inColumn, 1) << "column " << x;
        points += inColumn;
    }
    // |x| <= 3.15 is on the canvas: loop columns 220 .. 418.
    EXPECT_EQ(points, 67);
}

TEST(Plotter, GridOfSpaceTwoDrawsFiveLinesOnEachSideOfEachAxis) {
    TBGraphics plotter;
    plotter.setProperty("Grid", true);
    plotter.setProperty("GridSpace", 2.0);
    plotter.setProperty("GridColor", QColor(0, 128, 0));
    // One pixel more than the drawing area, so that the outermost lines are on the image.
    QImage image = blankCanvas(641, 481);
    ASSERT_EQ(plotter.DrawToCanvas(image), 0);

    QList<int> columns;
    QList<int> rows;
    for (int x = 0; x < image.width(); ++x)
        if (at(image, x, 100) == qRgb(0, 128, 0))
            columns << x;
    for (int y = 0; y < image.height(); ++y)
        if (at(image, 100, y) == qRgb(0, 128, 0))
            rows << y;
    // A space of 2 units is 64 pixels across and 48 down. The black cross covers column 320 and
    // row 240, so neither list has them.
    EXPECT_EQ(columns, (QList<int>{0, 64, 128, 192, 256, 384, 448, 512, 576, 640}));
    EXPECT_EQ(rows, (QList<int>{0, 48, 96, 144, 192, 288, 336, 384, 432, 480}));
    EXPECT_EQ(at(image, 320, 100), black);
}

TEST(Plotter, ResultTellsTheLastExpressionThatDidNotParse) {
    TBGraphics plotter;
    plotter.setExpressions({QStringLiteral("x"), QStringLiteral("2x"), QStringLiteral("sinh(x)")});
    plotter.setColors({QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")});
    plotter.setSteps({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    QImage image = blankCanvas();
    // Both 2x and sinh(x) fail to parse, and the result names entry 3, the later one, while x is
    // still drawn.
    EXPECT_EQ(plotter.DrawToCanvas(image), 3);
    EXPECT_GT(countInColumns(image, red, 0, 639), 0);

    plotter.setExpressions({QStringLiteral("2x"), QStringLiteral("x")});
    EXPECT_EQ(plotter.DrawToCanvas(image), 1);
}

TEST(Plotter, MissingColourAndStepLinesDrawBlackWithTheStepBefore) {
    TBGraphics plotter;
    plotter.setProperty("Cross", false);
    plotter.setExpressions({QStringLiteral("2"), QStringLiteral("0-2"), QStringLiteral("0-5")});
    // The second colour is not a number and the third line has none, so both of those curves are
    // black. Colour text is read with red in the low byte, as ColorFromText below shows with 65280
    // giving green and 16711680 blue.
    plotter.setColors({QStringLiteral("255"), QStringLiteral("not a colour")});
    // The later lines reuse this single step, and a step of 1 unit is 32 pixels.
    plotter.setSteps({QStringLiteral("1")});
    QImage image = blankCanvas();
    ASSERT_EQ(plotter.DrawToCanvas(image), 0);

    // y = 2 -> row 192, y = -2 -> row 288, y = -5 -> row 360; one point every 32 columns.
    const std::tuple<int, QRgb> rows[] = {{191, red}, {287, black}, {359, black}};
    for (const auto& [row, colour] : rows) {
        for (int x = 0; x < 640; ++x)
            EXPECT_EQ(at(image, x, row), x % 32 == 0 ? colour : white) << x << ", " << row;
    }
    EXPECT_EQ(TBGraphics::ColorFromText(QStringLiteral(" 16711680 blue")), QColor(0, 0, 255));
    EXPECT_EQ(TBGraphics::ColorFromText(QStringLiteral("65280")), QColor(0, 255, 0));
}

TEST(Plotter, StepBelowOnePixelGivesAPointInEveryColumn) {
    // A zero, tiny, negative or non-numeric step each gives one point per pixel column, 640 in
    // all.
    for (const char* step : {"0", "0.001", "-3", "none"}) {
        TBGraphics plotter;
        plotter.setProperty("Cross", false);
        plotter.setExpressions({QStringLiteral("0")});
        plotter.setColors({QStringLiteral("255")});
        plotter.setSteps({QString::fromLatin1(step)});
        QImage image = blankCanvas();
        ASSERT_EQ(plotter.DrawToCanvas(image), 0);
        EXPECT_EQ(countInColumns(image, red, 0, 639), 640) << step;
    }
}

TEST(Plotter, JoinedLinesSkipColumnsWithoutValue) {
    TBGraphics plotter;
    plotter.setProperty("PointsOnly", false);
    plotter.setProperty("Cross", false);
    plotter.setExpressions({QStringLiteral("ln(x)")});
    plotter.setColors({QStringLiteral("255")});
    plotter.setSteps({QStringLiteral("0.1")});
    QImage image = blankCanvas();
    ASSERT_EQ(plotter.DrawToCanvas(image), 0);
    // ln has no value for x <= 0, which covers every column left of the y axis at 320.
    EXPECT_EQ(countInColumns(image, red, 0, 319), 0);
    // From the first positive column on the curve is joined: no column is left out.
    for (int x = 322; x < 637; ++x)
        EXPECT_GT(countInColumns(image, red, x, x), 0) << x;
}

TEST(Plotter, MaximumDifferenceBreaksTheLineAtPolesOfTheTangent) {
    // pi / 2 lies at 320 + 1.5708 * 32 = 370.3, so columns 366 .. 374 straddle the pole.
    auto redNearThePole = [](double maxDifference) {
        TBGraphics plotter;
        plotter.setProperty("PointsOnly", false);
        plotter.setProperty("Cross", false);
        plotter.setProperty("Y_MaxDifference", maxDifference);
        plotter.setExpressions({QStringLiteral("tan(x)")});
        plotter.setColors({QStringLiteral("255")});
        plotter.setSteps({QStringLiteral("0.1")});
        QImage image = blankCanvas();
        EXPECT_EQ(plotter.DrawToCanvas(image), 0);
        // x = pi/2 lies at column 370; the columns around it have |tan x| >= 5.
        return countInColumns(image, red, 366, 374);
    };
    // With no limit, the joined line runs through the pole over the whole height, more than 480
    // red pixels in nine columns. A limit of 5 leaves the jump undrawn.
    EXPECT_GT(redNearThePole(0), 480);
    EXPECT_LE(redNearThePole(5), 2);
}

TEST(Plotter, CancelStopsAtTheNextLookAtTheFlag) {
    TBGraphics plotter;
    plotter.setExpressions({QStringLiteral("x")});
    plotter.setColors({QStringLiteral("255")});
    plotter.setSteps({QStringLiteral("1")});
    QImage image = blankCanvas();
    // The zero-delay timer can only fire while DrawToCanvas processes events, so the -1 and the
    // lack of red show that the flag is looked at before any curve point is set.
    QTimer::singleShot(0, &plotter, &TBGraphics::Cancel);
    EXPECT_EQ(plotter.DrawToCanvas(image), -1);
    EXPECT_EQ(countInColumns(image, red, 0, 639), 0);

    plotter.setProperty("Grid", true);
    QTimer::singleShot(0, &plotter, &TBGraphics::Cancel);
    EXPECT_EQ(plotter.DrawToCanvas(image), -1);
    // A cancel before the call is forgotten: each drawing starts afresh.
    plotter.Cancel();
    EXPECT_EQ(plotter.DrawToCanvas(image), 0);
}

TEST(Plotter, WindowsNarrowerThanOneUnitAreDrawn) {
    TBGraphics plotter;
    plotter.setProperty("X_From", 0.0);
    plotter.setProperty("X_To", 0.5);
    plotter.setProperty("Y_From", 0.0);
    plotter.setProperty("Y_To", 0.5);
    plotter.setProperty("Grid", true);
    plotter.setProperty("GridSpace", 0.1);
    plotter.setExpressions({QStringLiteral("x")});
    plotter.setColors({QStringLiteral("255")});
    // A step of 0.05 on a window 0.5 wide is 0.05 / 0.5 * 640 = 64 pixels, giving 640 / 64 = 10
    // points.
    plotter.setSteps({QStringLiteral("0.05")});
    QImage image = blankCanvas();
    ASSERT_EQ(plotter.DrawToCanvas(image), 0);
    // Every 64th column: column 321 is x = 0.2507, row 239.
    EXPECT_EQ(at(image, 320, 238), red);
    EXPECT_EQ(countInColumns(image, red, 0, 639), 10);

    // A window of zero width and height must still draw without an error result.
    plotter.setProperty("X_To", 0.0);
    plotter.setProperty("Y_To", 0.0);
    EXPECT_EQ(plotter.DrawToCanvas(image), 0);
}

TEST(Plotter, TheBackgroundFloodsFromTenTenUpToPixelsOfItsColour) {
    // A closed frame in the background colour keeps the flood out, unless clearing wipes it.
    struct FloodCase {
        bool clearCanvas;
        QRect frame;
        QRgb inside;
    };
    const QRgb yellow = qRgb(255, 255, 0);
    const FloodCase cases[] = {
        {false, QRect(100, 100, 50, 50), qRgb(0, 0, 128)},
        {true, QRect(100, 100, 50, 50), yellow},
        {true, QRect(660, 500, 50, 50), qRgb(0, 0, 128)},
    };
    for (const FloodCase& c : cases) {
        TBGraphics plotter;
        plotter.setProperty("Cross", false);
        plotter.setProperty("ClearCanvas", c.clearCanvas);
        plotter.setProperty("Background", QColor(yellow));
        QImage image = blankCanvas(800, 600);
        // i runs from 0 to width inclusive, so the four 51-pixel edges meet at the corners and
        // close the frame.
        for (int i = 0; i <= c.frame.width(); ++i) {
            for (int edge : {c.frame.top(), c.frame.top() + c.frame.height()})
                image.setPixel(c.frame.left() + i, edge, yellow);
            for (int edge : {c.frame.left(), c.frame.left() + c.frame.width()})
                image.setPixel(edge, c.frame.top() + i, yellow);
        }
        ASSERT_EQ(plotter.DrawToCanvas(image), 0);
        EXPECT_EQ(at(image, 0, 0), yellow);
        EXPECT_EQ(at(image, 799, 599), yellow);
        // Without clearing, the frame stops the flood and its inside stays dark blue, while with
        // clearing the inside turns yellow. A frame at (660, 500) is not reached by clearing, yet
        // the flood still turns the far corner yellow.
        EXPECT_EQ(at(image, c.frame.center().x(), c.frame.center().y()), c.inside) << c.clearCanvas;
    }
}

} // namespace
