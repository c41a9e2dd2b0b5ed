// "Datei": the shown tab's chart as a picture file, or on paper.
#include "Kavto.h"

#include "Channels.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "LoggerSchedule.h"
#include "Measurement.h"
#include "Run.h"
#include "StatusBar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QTabWidget>

TChart* TForm1::ShownChart() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet3)
        return Diagram1;
    if (page == TabSheet4)
        return ytdiagram;
    return nullptr;
}

// Only for the tabs with a chart, in the window's own words. The channel and
// the date are the measurement's once there is one; so is the span of a
// stored measurement's chart, which the recorder's list sets.
TChartSubject TForm1::ShownChartSubject() const
{
    const bool logger = PageControl1->currentWidget() == TabSheet3;
    const TMeasurement& measurement = *ShownMeasurement();
    const QComboBox* durations = logger ? ComboBox1 : timeyt;
    const QComboBox* channels = logger ? ComboBox2 : ytchannel;
    const bool measured = measurement.Measured();
    const QString channel =
        measured ? MeasurementChannelName(measurement) : ChannelName(ChannelAt(channels->currentIndex()));
    const std::optional<int> ownDuration =
        logger && measured ? LoggerDurationIndex(measurement.DurationMs) : std::nullopt;
    // Counts of no known channel have no duration to tell.
    const QString duration = measured && measurement.Foreign
        ? tr("Dauer unbekannt")
        : durations->itemText(ownDuration.value_or(durations->currentIndex())).trimmed();
    return {PageControl1->tabText(PageControl1->currentIndex()), channel, duration,
            measured ? measurement.Ended : QDateTime::currentDateTime()};
}

void TForm1::Diagrammexportieren1Click()
{
    TChart* chart = ShownChart();
    if (!chart || RefuseIncompleteStoredMeasurement())
        return;
    const TChartSubject subject = ShownChartSubject();
    TChartFileChoice choice = fileDialogs_.ChooseChartFile(this, FileFolder(), ChartFileBaseName(subject));
    if (choice.Path.isEmpty())
        return;
    // A name that says png or svg is that; any other gets the suffix of the
    // type chosen in the dialog, and a file of that name is asked about.
    if (const std::optional<TChartFormat> named = ChartFormatOfName(choice.Path)) {
        choice.Format = *named;
    } else {
        choice.Path += u'.' + ChartFileSuffix(choice.Format);
        if (!ConfirmReplace(choice.Path))
            return;
    }
    fileFolder_ = QFileInfo(choice.Path).absolutePath();
    if (const std::optional<QString> whyNot = ExportChart(*chart, choice.Path, choice.Format, ChartHeading(subject))) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Das Diagramm wurde nicht exportiert.\n„%1“: %2").arg(choice.Path, *whyNot));
        return;
    }
    StatusBar1->SetSimpleText(tr("Exportiert: %1").arg(QFileInfo(choice.Path).fileName()));
}

void TForm1::Drucken1Click()
{
    TChart* chart = ShownChart();
    if (!chart || RefuseIncompleteStoredMeasurement())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ChartFileBaseName(ShownChartSubject()));
    if (!fileDialogs_.ChoosePrinter(this, printer))
        return;
    // What the chart shows once the dialog closes is printed: a recording
    // may have gone on behind it.
    if (!PrintChart(*chart, printer, ChartHeading(ShownChartSubject()))) {
        QMessageBox::warning(this, windowTitle(), tr("Das Drucken ließ sich nicht beginnen."));
        return;
    }
    StatusBar1->SetSimpleText(tr("Gedruckt: %1").arg(ChartFileBaseName(ShownChartSubject())));
}
