// "Kopieren als Text": the readings of the shown tab as a table for a spreadsheet.
#include "Kavto.h"

#include "CopyTable.h"
#include "Measurement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>

void TForm1::Kopiren1Click()
{
    const TMeasurement* shown = ShownMeasurement();
    if (!shown || RefuseIncompleteStoredMeasurement())
        return;
    // A stored measurement is copied in counts whatever "Einheiten" shows.
    const bool units = CheckBox2->isChecked() && shown->Kind == TMeasurementKind::Recorded;
    const QString table = MeasurementTable(*shown, units);
    // An empty table leaves the clipboard as it was.
    if (!table.isEmpty())
        QGuiApplication::clipboard()->setText(table);
}
