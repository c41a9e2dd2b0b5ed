// The shown chart out of the window: exported as PNG or SVG through the file
// dialog, and printed through the print dialog, here to Qt's PDF output.
#include "Diagram.h"
#include "Diagramm.h"
#include "FailingWrites.h"
#include "FileBytes.h"
#include "WindowDriver.h"
#include "MessageBoxAnswer.h"
#include "ModelLinkLine.h"
#include "SvgContent.h"
#include "Recorder.h"
#include "StatusBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

QColor Rgb(TColor color)
{
    return ColorToQColor(color);
}

// Sums the three channel differences, from 0 to 765: (0, 128, 0) and (20, 100, 0) are 48 apart.
int Distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// What a command prints, or nothing when it does not run to a clean end.
std::optional<QString> Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also gives false when the program could not be started, so a missing tool
    // ends here like a crash or a run past 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A window on a device modelled in process, with a folder for its files. The window is declared
// last and so destroyed first, while the line and the device still exist.
class ChartOutput : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        form.Show();
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // A recording of "   1 Sekunde" of temperature, to its end.
    void Record()
    {
        form.ShowTab("TabSheet4");
        form.Choose("timeyt", 0);
        form.Click("ytstart");
        // The tick is fired by hand rather than awaited from the event loop: each round gives one
        // tick and lets 20 ms pass on the line, until the recorder itself has finished.
        while (form.Window().Recorder().Running()) {
            form.Fire(TTicker::RecorderTick);
            line.WaitMs(20);
        }
        ASSERT_GT(form.Window().Recorder().Measurement().Samples.size(), 10u);
        QApplication::processEvents();
    }

    // "Diagramm exportieren ..." with a name typed and a file type chosen.
    void Export(const QString& typed, TChartFormat chosen)
    {
        // Answers in place of the dialog and stays set after Export returns, hence typed and
        // chosen are captured by value. The suggested name is noted first, so a cancelled export
        // records it too.
        form.FileDialogs().ChooseChartFile = [this, typed, chosen](QWidget*, const QString&, const QString& name) {
            suggested = name;
            return TChartFileChoice{typed, chosen};
        };
        form.Click("Diagrammexportieren1");
    }

    QTemporaryDir folder;
    QString suggested;
    DeviceModel device{5};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TWindowDriver form;
};

TEST_F(ChartOutput, ExportAndPrintAreOfferedOnTheTabsWithAChart)
{
    struct Case {
        QWidget* Page;
        bool Offered;
    };
    for (const Case& c : {Case{&form.Find<QWidget>("TabSheet1"), false}, Case{&form.Find<QWidget>("TabSheet2"), false}, Case{&form.Find<QWidget>("TabSheet3"), true},
                          Case{&form.Find<QWidget>("TabSheet4"), true}}) {
        form.Find<QTabWidget>("PageControl1").setCurrentWidget(c.Page);
        EXPECT_EQ(form.Item("Diagrammexportieren1").isEnabled(), c.Offered) << form.Find<QTabWidget>("PageControl1").currentIndex();
        EXPECT_EQ(form.Item("Drucken1").isEnabled(), c.Offered) << form.Find<QTabWidget>("PageControl1").currentIndex();
    }
    EXPECT_EQ(form.Item("Drucken1").shortcut(), QKeySequence(QKeySequence::Print));
}

// The PNG is the chart of the window at twice its pixels: every pixel of the
// curve on screen is curve-coloured in the export, and the picture scaled
// back down is the screen's.
TEST_F(ChartOutput, PngIsTheShownChartAtTwiceThePixels)
{
    Record();
    Export(PathOf("kurve"), TChartFormat::Png);
    EXPECT_EQ(form.Status(), "Exportiert: kurve.png");

    const QImage exported(PathOf("kurve.png"));
    const QImage& shown = form.Find<TDiagramm>("ytdiagram").Frame();
    ASSERT_EQ(exported.size(), shown.size() * 2);
    // PNG keeps its resolution per metre: 192 / 0.0254 = 7559.06, stored as 7559.
    EXPECT_EQ(exported.dotsPerMeterX(), 7559);   // 192 dpi: the chart's size on screen

    int curve = 0;
    int curveExported = 0;
    int alike = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor onScreen = shown.pixelColor(x, y);
            // Screen pixel (10, 7) corresponds to the export's pixels (20, 14) to (21, 15); smooth
            // scaling mixes these four into one colour to compare.
            const QColor block = exported.copy(2 * x, 2 * y, 2, 2).scaled(1, 1, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation).pixelColor(0, 0);
            alike += Distance(onScreen, block) < 60 ? 1 : 0;
            if (onScreen != Rgb(clGreen))
                continue;
            ++curve;
            bool green = false;
            // One near-green pixel of the four is enough: a line drawn at twice the scale need not
            // fill the whole block.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    green = green || Distance(exported.pixelColor(2 * x + dx, 2 * y + dy), Rgb(clGreen)) < 120;
            curveExported += green ? 1 : 0;
        }
    }
    // Without this, an empty chart would pass the next check with 0 >= 0. With 200 curve pixels,
    // at least 190 must be found again.
    ASSERT_GT(curve, 100);
    EXPECT_GE(curveExported, curve * 95 / 100);
    EXPECT_GE(alike, shown.width() * shown.height() * 97 / 100);
}

TEST_F(ChartOutput, SvgKeepsLinesAsLinesAndTextsAsTexts)
{
    Record();
    Export(PathOf("kurve"), TChartFormat::Svg);

    const SvgContent svg = ReadSvg(PathOf("kurve.svg"));
    EXPECT_TRUE(svg.WellFormed);
    // Labels turned into outlines would look alike but be missing from Texts.
    for (const char* text : {"Sekunden", "250", "125", "0.0", "0.5", "1.0"})
        EXPECT_TRUE(svg.Texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(svg.Strokes.contains(Rgb(clGreen).name())) << svg.Strokes.join(u' ').toStdString();   // the curve
    EXPECT_TRUE(svg.Strokes.contains(Rgb(clGray).name()));                                            // the grid
}

// A name that says png or svg is that file type; any other gets the suffix
// of the type chosen in the dialog.
TEST_F(ChartOutput, FileTypeFollowsTheNameElseTheDialogsChoice)
{
    struct Case {
        const char* Typed;
        TChartFormat Chosen;
        const char* Written;
        const char* Starts;
    };
    // The first bytes are checked as well as the name, so a right suffix on the wrong content
    // fails. c.SVG wins over the chosen Png and keeps its capitals; e.jpg names neither type, so
    // .svg is added after it.
    for (const Case& c : {Case{"a", TChartFormat::Png, "a.png", "\x89PNG"}, Case{"b", TChartFormat::Svg, "b.svg", "<?xml"},
                          Case{"c.SVG", TChartFormat::Png, "c.SVG", "<?xml"},
                          Case{"d.png", TChartFormat::Svg, "d.png", "\x89PNG"},
                          Case{"e.jpg", TChartFormat::Svg, "e.jpg.svg", "<?xml"}}) {
        form.ShowTab("TabSheet4");
        Export(PathOf(c.Typed), c.Chosen);
        EXPECT_TRUE(FileBytes(PathOf(c.Written)).startsWith(c.Starts)) << c.Typed;
    }
    form.ShowTab("TabSheet3");
    Export(PathOf("f"), TChartFormat::Png);
    EXPECT_EQ(QImage(PathOf("f.png")).size(), form.Find<TDiagram>("Diagram1").size() * 2);
}

TEST_F(ChartOutput, OffersKindChannelAndTimeAsTheName)
{
    Record();
    Export(QString(), TChartFormat::Png);   // cancelled
    const QDateTime ended = form.Window().Recorder().Measurement().Ended;
    // The time is that of the recording's end, not of the export, and is given to the minute.
    EXPECT_EQ(suggested, "Zeitschreiber Temperatur " + ended.toString(u"yyyy-MM-dd HH-mm"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(ChartOutput, ReplacingAFileIsAskedAndAFailureKeepsTheOldFile)
{
    form.ShowTab("TabSheet4");
    ASSERT_TRUE(WriteFileBytes(PathOf("bild.png"), "old"));

    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    Export(PathOf("bild"), TChartFormat::Png);
    EXPECT_TRUE(question.contains(u"„bild.png“ gibt es schon")) << question.toStdString();
    EXPECT_EQ(FileBytes(PathOf("bild.png")), "old");

    QString message;
    {
        // The folder is read-only just for this block, so that the last export can write again.
        const ReadOnlyFolder readOnly(folder.path());
        // Two boxes come in a row: once the question gets its Yes, the callback arranges the
        // answer to the failure message that follows.
        AnswerMessageBox(question, QMessageBox::Yes, [&message] { AnswerMessageBox(message); });
        Export(PathOf("bild"), TChartFormat::Png);
    }
    EXPECT_TRUE(message.startsWith(u"Das Diagramm wurde nicht exportiert.")) << message.toStdString();
    EXPECT_TRUE(message.contains(u"Keine Berechtigung")) << message.toStdString();
    EXPECT_EQ(FileBytes(PathOf("bild.png")), "old");

    AnswerMessageBox(question, QMessageBox::Yes);
    Export(PathOf("bild"), TChartFormat::Png);
    EXPECT_TRUE(FileBytes(PathOf("bild.png")).startsWith("\x89PNG"));
}

// Printed as PDF, the way any printer prints: one page with the heading
// above the chart in its colours.
TEST_F(ChartOutput, PrintsOnePageWithTheHeadingAboveTheChart)
{
    Record();
    const QString pdf = PathOf("seite.pdf");
    // Sets up the printer in place of the dialog, and true lets the printing go on. Capturing pdf
    // by reference works because the click below comes while it is in scope.
    form.FileDialogs().ChoosePrinter = [&pdf](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    form.Click("Drucken1");

    // A tool that fails gives an empty text and so no match. The line break in the pattern keeps
    // 10 pages from passing as 1.
    EXPECT_TRUE(Output("pdfinfo", {pdf}).value_or(QString()).contains(QRegularExpression(u"Pages:\\s+1\\n"_qs)));
    const QString text = Output("pdftotext", {"-layout", pdf, "-"}).value_or(QString());
    EXPECT_TRUE(text.contains(u"Zeitschreiber: Temperatur, 1 Sekunde, ")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Sekunden")) << text.toStdString();

    // At 40 dpi an A4 page is about 331 by 468 pixels, few enough to visit one by one. With
    // -singlefile the tool adds .png to the name but no page number.
    ASSERT_TRUE(Output("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, PathOf("seite")}));
    const QImage page(PathOf("seite.png"));
    ASSERT_FALSE(page.isNull());
    // The chart's background fills a wide band below the heading; the
    // heading's ink lies above the chart.
    const QColor background = Rgb(12639424);
    int chartTop = -1;
    int chartRows = 0;
    for (int y = 0; y < page.height(); ++y) {
        int filled = 0;
        for (int x = 0; x < page.width(); ++x)
            filled += Distance(page.pixelColor(x, y), background) < 30 ? 1 : 0;
        // A row counts as chart when over half its width is background colour, which leaves room
        // for the curve, grid and labels to interrupt it.
        if (filled > page.width() / 2) {
            chartRows += 1;
            if (chartTop < 0)
                chartTop = y;
        }
    }
    EXPECT_GT(chartRows, page.height() / 4);
    ASSERT_GT(chartTop, 0);
    int ink = 0;
    // Dark pixels above the chart's first row are taken for the heading; more than 10 of them show
    // that it was printed there.
    for (int y = 0; y < chartTop; ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += page.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(ink, 10);
}

} // namespace
