#include "ChartOutput.h"

#include "Canvas.h"
#include "Chart.h"
#include "FileWrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

namespace {

// The context of these texts in the catalogue.
struct ChartOutput {
    Q_DECLARE_TR_FUNCTIONS(ChartOutput)
};

// Printed on 96 dots per inch units, as the screen shows them.
constexpr double ScreenDotsPerInch = 96;
constexpr double InchesPerMeter = 1 / 0.0254;

// The heading's font and the room between it and the chart, in points.
constexpr int HeadingPoints = 11;
constexpr double HeadingGapPoints = 8;

QByteArray PngOf(TChart& chart)
{
    QImage image(chart.size() * ExportPixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ExportPixelRatio);
    // Placed in a document, the picture takes the chart's size on screen.
    const int dotsPerMeter = qRound(ScreenDotsPerInch * ExportPixelRatio * InchesPerMeter);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        TCanvas canvas(image);
        chart.Render(canvas);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgOf(TChart& chart, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart.size());
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setResolution(qRound(ScreenDotsPerInch));
    svg.setTitle(title);
    {
        TCanvas canvas(svg);
        chart.Render(canvas);
    }
    return bytes;
}

} // namespace

QString ChartHeading(const TChartSubject& subject)
{
    //: The line above a printed chart: kind, channel, duration, date and time.
    return ChartOutput::tr("%1: %2, %3, %4")
        .arg(subject.Kind, subject.Channel, subject.Duration,
             QLocale::system().toString(subject.When, QLocale::ShortFormat));
}

QString ChartFileBaseName(const TChartSubject& subject)
{
    return subject.Kind + u' ' + subject.Channel + u' ' + QLocale::c().toString(subject.When, u"yyyy-MM-dd HH-mm");
}

QString ChartFileSuffix(TChartFormat format)
{
    return format == TChartFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

std::optional<TChartFormat> ChartFormatOfName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const TChartFormat format : {TChartFormat::Png, TChartFormat::Svg}) {
        if (suffix.compare(ChartFileSuffix(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

std::optional<QString> ExportChart(TChart& chart, const QString& path, TChartFormat format, const QString& title)
{
    return SaveWholeFile(path, format == TChartFormat::Svg ? SvgOf(chart, title) : PngOf(chart));
}

bool PrintChart(TChart& chart, QPrinter& printer, const QString& heading)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the corner of the printable area.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const double pointToDevice = printer.resolution() / 72.0;

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(HeadingPoints);
    painter.setFont(font);
    const QRectF headingBox = painter.boundingRect(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);

    // The chart in the rest of the page, as large as it fits with its shape kept.
    const double top = headingBox.bottom() + HeadingGapPoints * pointToDevice;
    const QSizeF room(page.width(), page.bottom() - top);
    const double scale = std::min(room.width() / chart.width(), room.height() / chart.height());
    if (scale > 0) {
        painter.translate(page.left(), top);
        painter.scale(scale, scale);
        TCanvas canvas(painter);
        chart.Render(canvas);
    }
    return painter.end();
}
