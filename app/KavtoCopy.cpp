// "Kopieren als Text": the readings of the shown tab as a table for a spreadsheet.
#include "Kavto.h"

#include "CopyTable.h"
#include "Recorder.h"
#include "StoredMeasurement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

void TForm1::Kopiren1Click()
{
    const bool units = CheckBox2->isChecked();
    QString table;
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet4)
        table = MeasurementTable(recorder_->Measurement(), units);
    else if (page == TabSheet3)
        table = MeasurementTable(stored_->Measurement(), false); // counts whatever "Einheiten" shows
    // An empty table leaves the clipboard as it was.
    if (!table.isEmpty())
        QGuiApplication::clipboard()->setText(table);
}
