#pragma once

#include "Measurement.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// The readings of one measurement as a table, read-only: the time in seconds,
// the raw count and the value in the channel's unit; a reading without a
// reply has no count and says so in its value. The accessible form of a chart.
class TReadingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { TimeColumn, CountColumn, ValueColumn, ColumnCount };

    explicit TReadingsModel(QObject* parent = nullptr);
    // Shows the caller's measurement without a copy: it must stay while it is
    // shown, until another one or nullptr is set in its place. Its rows are
    // those it has now; a measurement changed otherwise than by growing is set
    // again. nullptr: no rows.
    void SetMeasurement(const TMeasurement* measurement, const QLocale& locale = QLocale::system());
    // The measurement shown, grown by readings at its end as a recording grows,
    // or another one that holds it now (the one shown still there): the new
    // rows are added, in time of their own, and the others stay as they are;
    // any other change shows it anew.
    void ExtendMeasurement(const TMeasurement& measurement);
    // ReadingsText of these rows of the measurement set, in its locale; no
    // text without one.
    QString RowsText(std::span<const int> rows) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // What the rows' texts depend on beside the samples.
    struct THead {
        TMeasurementKind Kind;
        TChannel Channel;
        std::optional<std::size_t> StoppedAfter;
        bool Foreign;

        bool operator==(const THead&) const = default;
    };
    static THead HeadOf(const TMeasurement& measurement);
    bool Grown(const TMeasurement& measurement) const;
    // The rows of the samples beyond those shown.
    void TakeNewRows();

    const TMeasurement* measurement_ = nullptr;
    THead head_{};
    // Per row shown: no reply, or not taken before a reset.
    std::vector<bool> missing_;
    QLocale locale_;
};

// The rows' text for the clipboard, as the table shows them: a line of the
// column heads, then one line per row, fields split by tabs, every line
// ending in CR LF as the copy of a measurement does; rows in ascending order,
// each once, those outside the measurement left out.
QString ReadingsText(const TMeasurement& measurement, std::span<const int> rows, const QLocale& locale);
