// The canvas on devices other than a plain image: an SVG generator, and a
// painter the caller has set up with a transformation of its own.
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr QSize Units(100, 60);

// Thin lines of every kind, a rectangle and a fill; no text.
void DrawLines(TCanvas& c)
{
    c.SetBrushColor(clYellow);
    c.FillRect({70, 35, 95, 55});
    c.SetPenColor(clRed);
    c.MoveTo(5, 5);
    c.LineTo(60, 5);
    c.LineTo(60, 40);
    c.LineTo(5, 20);
    c.SetPenColor(clBlue);
    c.Rectangle(70, 5, 95, 30);
}

QByteArray Svg(const std::function<void(TCanvas&)>& steps)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(Units);
    generator.setViewBox(QRect(QPoint(0, 0), Units));
    {
        TCanvas canvas(generator);
        steps(canvas);
    }
    return buffer.data();
}

// How often each element occurs, and the texts of the <text> elements with
// the faces they name.
struct SvgContent {
    std::map<std::string, int> elements;
    std::vector<QString> texts;
    std::vector<QString> faces;

    int Count(const char* name) const
    {
        const auto found = elements.find(name);
        return found == elements.end() ? 0 : found->second;
    }
};

SvgContent Parse(const QByteArray& svg)
{
    SvgContent content;
    QXmlStreamReader reader(svg);
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const std::string name = reader.name().toString().toStdString();
        ++content.elements[name];
        if (name == "text") {
            content.faces.push_back(reader.attributes().value(QStringLiteral("font-family")).toString());
            content.texts.push_back(reader.readElementText().trimmed());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return content;
}

TEST(SvgCanvas, WritesLinesAsStrokesAndTextAsText)
{
    const SvgContent svg = Parse(Svg([](TCanvas& c) {
        DrawLines(c);
        c.SetTextAlign({THorzAlign::taCenter, TVertAlign::taTop});
        c.TextOut(50, 45, QStringLiteral("Wert"));
        TFont upwards;
        upwards.Escapement = 900;
        c.SetFont(upwards);
        c.TextOut(10, 50, QStringLiteral("Lux"));
    }));

    // Two straight lines and a slanted one.
    EXPECT_GE(svg.Count("line") + svg.Count("polyline") + svg.Count("path"), 3);
    EXPECT_EQ(svg.texts, (std::vector<QString>{QStringLiteral("Wert"), QStringLiteral("Lux")}));
    // The face really drawn with, which a viewer can find, not the name the layout asks for.
    EXPECT_EQ(svg.faces, (std::vector<QString>(2, QStringLiteral("Liberation Sans"))));
    EXPECT_EQ(svg.Count("image"), 0) << "a picture of pixels in a vector file";
}

// Shown at twice the size, the SVG is the picture the canvas draws on an
// image at ratio 2: the same shapes in the same places.
TEST(SvgCanvas, ShowsWhatAFineImageShows)
{
    QSvgRenderer renderer(Svg(DrawLines));
    ASSERT_TRUE(renderer.isValid());
    QImage shown = BlankImageAt(Units, 2);
    {
        QPainter painter(&shown);
        renderer.render(&painter, QRectF(QPointF(0, 0), Units));
    }
    QImage drawn = BlankImageAt(Units, 2);
    {
        TCanvas canvas(drawn);
        DrawLines(canvas);
    }

    EXPECT_LE(LargestInkDifference(shown, drawn), 8);
}

// A caller's painter that places the picture twice as large at (20, 10).
class ScalingPainter : public testing::Test {
protected:
    ScalingPainter()
    {
        painter.translate(20, 10);
        painter.scale(2, 2);
        painter.setPen(QPen(Qt::green, 7));
        painter.setBrush(Qt::magenta);
        painter.setFont(QFont(QStringLiteral("Liberation Serif"), 30));
        painter.setRenderHint(QPainter::Antialiasing);
    }

    QImage page = BlankImage(260, 160);
    QPainter painter{&page};
};

TEST_F(ScalingPainter, PlacesThePictureByItsTransformation)
{
    const auto draw = [](TCanvas& c) {
        DrawLines(c);
        c.TextOut(10, 30, QStringLiteral("Wert"));
    };
    {
        TCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    QImage fine = BlankImageAt(Units, 2);
    {
        TCanvas canvas(fine);
        draw(canvas);
    }

    fine.setDevicePixelRatio(1);
    EXPECT_EQ(page.copy(QRect(QPoint(20, 10), fine.size())), fine);
    EXPECT_EQ(InkBox(page), InkBox(fine).translated(20, 10));
}

TEST_F(ScalingPainter, GetsItsStateBackWhenTheCanvasGoes)
{
    const QTransform transform = painter.transform();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QFont font = painter.font();
    const QPainter::RenderHints hints = painter.renderHints();
    {
        TCanvas canvas(painter);
        canvas.SetPenWidth(3);
        canvas.SetFont(TFont{});
        canvas.Ellipse(1, 1, 20, 20);
        canvas.TextOut(1, 1, QStringLiteral("Wert"));
    }
    EXPECT_EQ(painter.transform(), transform);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.renderHints(), hints);
}

// Through a painter without a transformation on an image of one pixel per
// unit, the canvas draws GDI's own pixels, as on the image itself.
TEST(PlainPainter, DrawsTheExactPixelsOfTheImageItself)
{
    const auto draw = [](TCanvas& c) {
        DrawLines(c);
        c.Ellipse(10, 30, 40, 50);
        c.TextOut(10, 45, QStringLiteral("Wert"));
    };
    QImage direct = BlankImageAt(Units, 1);
    {
        TCanvas canvas(direct);
        draw(canvas);
    }
    QImage throughPainter = BlankImageAt(Units, 1);
    {
        QPainter painter(&throughPainter);
        painter.setRenderHint(QPainter::Antialiasing);
        TCanvas canvas(painter);
        draw(canvas);
    }
    EXPECT_EQ(throughPainter, direct);
}

TEST(InactivePainter, DrawsNothingAndKeepsItsMetrics)
{
    QPainter idle;
    TCanvas canvas(idle);
    canvas.LineTo(10, 10);
    canvas.TextOut(1, 1, QStringLiteral("Wert"));
    EXPECT_GT(canvas.TextWidth(QStringLiteral("Wert")), 0);
    EXPECT_FALSE(idle.isActive());
}

} // namespace
