#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

#include <optional>

class QPrinter;
class TChart;

// A chart taken out of the window: as a picture file or on paper.

enum class TChartFormat { Png, Svg };

// What a chart shows, for the line above a printed chart and for the name
// offered for a picture: the tab's kind, the channel, the duration and when
// it was measured (or now, for a chart without a measurement).
struct TChartSubject {
    QString Kind;
    QString Channel;
    QString Duration;
    QDateTime When;
};

// Such as "Zeitschreiber: Licht, 10 Sekunden, 15.12.26 17:30", the date in
// the user's format.
QString ChartHeading(const TChartSubject& subject);
// Such as "Zeitschreiber Licht 2026-12-15 17-30", without a suffix.
QString ChartFileBaseName(const TChartSubject& subject);

// The suffix of a format's files, and the format a file name asks for by its
// suffix, if it names one.
QString ChartFileSuffix(TChartFormat format);
std::optional<TChartFormat> ChartFormatOfName(const QString& path);

// The pixel size of an exported PNG: twice the chart's, for slides and
// worksheets.
inline constexpr int ExportPixelRatio = 2;

// Writes the chart as the window shows it: a PNG at ExportPixelRatio, or an
// SVG whose lines are lines and whose texts are texts. Whole or not at all:
// a file that was there stays as it was when writing fails. The reason when
// it fails; none when it is written.
std::optional<QString> ExportChart(TChart& chart, const QString& path, TChartFormat format,
                                   const QString& title);

// Prints the chart on one page: the heading on top, the chart below it as
// large as the page allows with its shape kept. False when the printer
// would not start.
bool PrintChart(TChart& chart, QPrinter& printer, const QString& heading);
