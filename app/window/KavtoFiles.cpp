// "Datei": the shown tab's measurement saved to a file, and a saved one
// opened again onto its tab.
#include "Kavto.h"

#include "Channels.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "LoggerSchedule.h"
#include "MeasurementFile.h"
#include "MessageBeep.h"
#include "Recorder.h"
#include "RecorderSchedule.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "TabRuns.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

const QString CsvSuffix = QStringLiteral("csv");

} // namespace

const TMeasurement* TForm1::ShownMeasurement() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet3)
        return &ShownStoredMeasurement();
    if (page == TabSheet4)
        return &ShownRecording();
    return nullptr;
}

void TForm1::UpdateFileItems()
{
    const TMeasurement* shown = ShownMeasurement();
    // Counts of no known channel are no measurement a file can hold.
    Speichernunter1->setEnabled(shown && shown->Measured() && !shown->Foreign);
    Diagrammexportieren1->setEnabled(ShownChart() != nullptr);
    Drucken1->setEnabled(ShownChart() != nullptr);
}

QString TForm1::FileFolder() const
{
    return fileFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : fileFolder_;
}

void TForm1::Speichernunter1Click()
{
    const TMeasurement* shown = ShownMeasurement();
    if (!shown || !shown->Measured() || shown->Foreign || RefuseIncompleteStoredMeasurement())
        return;
    // What the tab holds now is saved; a recording goes on behind the dialog,
    // and may end its run there or begin the next.
    const TMeasurement measurement = *shown;
    TTabRuns* runs = ShownRuns();
    // Runs count from 1: 0 is none.
    const int run = runs && runs->List().Shown() ? runs->List().Shown()->Number : 0;
    QString path = fileDialogs_.ChooseSaveFile(this, FileFolder(), SuggestedFileName(measurement));
    if (path.isEmpty())
        return;
    // The suffix is added here, not by the dialog: a desktop's own dialog asks
    // before replacing the name typed, which would not be the name saved.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += u'.' + CsvSuffix;
        if (!ConfirmReplace(path))
            return;
    }
    fileFolder_ = QFileInfo(path).absolutePath();
    if (const std::optional<QString> whyNot = SaveMeasurementFile(measurement, path)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Die Messung wurde nicht gespeichert.\n„%1“: %2").arg(path, *whyNot));
        return;
    }
    // Its journal goes once the file holds all of it and is left as saved.
    if (run > 0)
        runs->NoteSaved(run, path, measurement.Samples.size());
    StatusBar1->SetSimpleText(tr("Gespeichert: %1").arg(QFileInfo(path).fileName()));
}

bool TForm1::ConfirmReplace(const QString& path)
{
    return !QFileInfo::exists(path)
           || QMessageBox::question(this, windowTitle(),
                                    tr("„%1“ gibt es schon. Ersetzen?").arg(QFileInfo(path).fileName()))
                  == QMessageBox::Yes;
}

void TForm1::Oeffnen1Click()
{
    if (RefuseFileWhileMeasuring())
        return;
    const QString path = fileDialogs_.ChooseOpenFile(this, FileFolder());
    if (path.isEmpty())
        return;
    fileFolder_ = QFileInfo(path).absolutePath();
    OpenMeasurement(path);
}

bool TForm1::RefuseFileWhileMeasuring()
{
    if (stored_->ReadingOut())
        return RefuseWhileReadingOut();
    if (!stored_->Running() && !recorder_->Running())
        return false;
    StatusBar1->SetSimpleText(tr("Während einer Messung wird keine Datei geöffnet."));
    MessageBeep();
    return true;
}

bool TForm1::OpenMeasurement(const QString& path)
{
    // Checked again after the dialog: an automatic restart may have begun behind it.
    if (RefuseFileWhileMeasuring())
        return false;
    std::variant<TCsvMeasurement, QString> opened = OpenMeasurementFile(path);
    if (const QString* whyNot = std::get_if<QString>(&opened)) {
        QMessageBox::warning(this, windowTitle(), *whyNot);
        return false;
    }
    TMeasurement& measurement = std::get<TCsvMeasurement>(opened).Measurement;
    if (!ConfirmRoomForRun(measurement.Kind == TMeasurementKind::Stored ? *loggerRuns_ : *recorderRuns_))
        return false;
    if (measurement.Kind == TMeasurementKind::Stored)
        ShowOpenedStoredMeasurement(std::move(measurement));
    else
        ShowOpenedRecording(std::move(measurement));
    UpdateFileItems();
    StatusBar1->SetSimpleText(tr("Geöffnet: %1").arg(QFileInfo(path).fileName()));
    return true;
}

// The lists show the file's choices; their change handlers do not run, so
// nothing goes to the device.
void TForm1::ShowOpenedStoredMeasurement(TMeasurement measurement)
{
    ComboBox1->setCurrentIndex(LoggerDurationIndex(measurement.DurationMs).value_or(0));
    ComboBox2->setCurrentIndex(ChannelIndex(measurement.Channel).value_or(0));
    loggerRuns_->AddOpened(measurement);
    stored_->Adopt(std::move(measurement));
    // The table takes the new run before its page shows.
    ShowRuns(*loggerRuns_);
    PageControl1->setCurrentWidget(TabSheet3);
}

void TForm1::ShowOpenedRecording(TMeasurement measurement)
{
    timeyt->setCurrentIndex(RecorderDurationIndex(measurement.DurationMs).value_or(0));
    ytchannel->setCurrentIndex(ChannelIndex(measurement.Channel).value_or(0));
    recorderRuns_->AddOpened(measurement);
    recorder_->Adopt(std::move(measurement));
    // The table takes the new run before its page shows.
    ShowRuns(*recorderRuns_);
    PageControl1->setCurrentWidget(TabSheet4);
}
