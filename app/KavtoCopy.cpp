// "Kopieren als Text": the readings of the shown tab as a table for a spreadsheet.
#include "Kavto.h"

#include "CopyTable.h"
#include "LoggerSchedule.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTabWidget>

#include <vector>

void TForm1::Kopiren1Click()
{
    const bool units = CheckBox2->isChecked();
    QString table;
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet4) {
        std::vector<QPointF> points;
        for (std::int32_t i = 0; i < RecorderCount; ++i)
            points.push_back(RecorderPoint(RecorderSamples[static_cast<std::size_t>(i)], units));
        table = RecorderTable(points);
    } else if (page == TabSheet3) {
        // The logger's readings are counts whatever "Einheiten" shows.
        table = LoggerTable(LoggerValues, LoggerIntervalCount(ComboBox1->currentIndex()).Seconds());
    }
    // An empty table leaves the clipboard as it was.
    if (!table.isEmpty())
        QGuiApplication::clipboard()->setText(table);
}
