#pragma once

#include "Measurement.h"
#include "ReadingsModel.h"

#include <QTableView>

#include <cstddef>
#include <optional>

class QKeyEvent;

// The shown run's readings as a table beside or instead of its chart: it
// follows the chart's cursor and sets it, and copies the selected rows. Screen
// readers read it as any table; the window gives it its accessible name.
class TReadingsTable : public QTableView {
    Q_OBJECT
public:
    explicit TReadingsTable(QWidget* parent = nullptr);

    // The rows begin anew, none selected. The measurement is followed, not
    // copied: it must stay until another one or nullptr is shown.
    void ShowMeasurement(const TMeasurement* measurement);
    // The recording shown has grown, or the run that holds it now: its new
    // rows follow, the selection stays.
    void ShowMoreReadings(const TMeasurement& measurement);
    // Follows the chart's cursor to another row: makes it current and the
    // only one selected, and scrolls to it, without emitting ReadingChosen.
    // The current row's reading changes nothing, so that the cursor a chosen
    // row set keeps what the user selected. None (or one beyond the rows)
    // clears the selection.
    void ShowReading(std::optional<std::size_t> reading);

signals:
    // The user chose a row: by a click or with the keys.
    void ReadingChosen(std::size_t reading);

protected:
    // Copy puts the selected rows on the clipboard as ReadingsText.
    void keyPressEvent(QKeyEvent* event) override;
    // Home and End go to the first and the last reading, as on the chart: a
    // row is one reading, its cells no stops of their own.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void CurrentRowChanged(const QModelIndex& current);

    TReadingsModel model_;
    // While the table follows the chart, its moves are not the user's.
    bool following_ = false;
};
