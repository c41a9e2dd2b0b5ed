/*
 * Presents one measurement as table cells, screen-reader texts and clipboard text; table and
 * clipboard share CellText, so they read alike. The model holds a pointer to the caller's
 * measurement and one flag per row, and the number of flags is its row count. Samples appended by
 * the caller therefore stay out of the table until ExtendMeasurement takes them in. That call
 * inserts rows if the shown ones still hold and otherwise falls back to SetMeasurement, which
 * resets the model.
 */
#include "ReadingsModel.h"

#include "Channels.h"
#include "LocaleNumbers.h"
#include "RangeReadings.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

struct Readings {
    Q_DECLARE_TR_FUNCTIONS(Readings)
};

// Stored measurements take a reading every 125 ms at the shortest.
constexpr int TimeDecimals = 3;
const QString LineEnd = QStringLiteral("\r\n");

// Which readings have no value, by the one rule the chart's ranges follow.
std::vector<bool> MissingReadings(const TMeasurement& measurement)
{
    std::vector<bool> missing;
    if (measurement.Samples.empty())
        return missing;
    // The last index is part of the range. Without the return above, size() - 1 would wrap to a
    // huge index for an empty measurement.
    for (const auto& reading : RangeReadings(measurement, 0, measurement.Samples.size() - 1, false))
        missing.push_back(!reading);
    return missing;
}

QString HeadText(int column)
{
    switch (column) {
    case TReadingsModel::TimeColumn: return Readings::tr("Zeit / s");
    case TReadingsModel::CountColumn: return Readings::tr("Rohwert");
    case TReadingsModel::ValueColumn: return Readings::tr("Wert");
    default: return {};
    }
}

// row must lie within Samples; the callers check that.
QString CellText(const TMeasurement& measurement, std::size_t row, int column, bool missing, const QLocale& locale)
{
    const TSample& sample = measurement.Samples[row];
    switch (column) {
    // Counts of no known channel have neither a time nor a value.
    case TReadingsModel::TimeColumn:
        // 125 ms becomes 0.125 s, which needs all three decimals.
        return measurement.Foreign ? QString() : FormatFixed(sample.TimeMs / 1000.0, TimeDecimals, 0, locale);
    case TReadingsModel::CountColumn: return missing ? QString() : QString::number(sample.Count);
    case TReadingsModel::ValueColumn:
        // A lost reply is reported even here; only a count that did arrive stays without a value,
        // as its unit is unknown.
        if (measurement.Foreign)
            return missing ? Readings::tr("ohne Antwort") : QString();
        // Without the padding that lines a reading up in the status bar ("Lärm:   5").
        return missing ? Readings::tr("ohne Antwort")
                       : FormatReading(measurement.Channel, sample.Count, locale).Text.simplified();
    default: return {};
    }
}

// What a screen reader says for a cell whose bare text would not tell it.
QVariant AccessibleCellText(const TMeasurement& measurement, int column, bool missing)
{
    // Tested before missing, because this time cell is blank whether or not a reply came.
    if (measurement.Foreign && column == TReadingsModel::TimeColumn)
        return Readings::tr("Zeit unbekannt");
    if (measurement.Foreign && column == TReadingsModel::ValueColumn && !missing)
        return Readings::tr("Kanal unbekannt");
    // An empty variant lets the screen reader fall back on the displayed text.
    if (!missing)
        return {};
    switch (column) {
    case TReadingsModel::CountColumn: return Readings::tr("kein Rohwert");
    case TReadingsModel::ValueColumn: return Readings::tr("Das Gerät gab keine Antwort.");
    default: return {};
    }
}

} // namespace

TReadingsModel::TReadingsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TReadingsModel::SetMeasurement(const TMeasurement* measurement, const QLocale& locale)
{
    beginResetModel();
    measurement_ = measurement;
    // Must come before TakeNewRows, which starts at the number of flags already held: old flags
    // would hide the first rows of the new measurement.
    missing_.clear();
    if (measurement) {
        head_ = HeadOf(*measurement);
        TakeNewRows();
    }
    // Set before the reset ends, since views read the cells again at that moment.
    locale_ = locale;
    endResetModel();
}

void TReadingsModel::ExtendMeasurement(const TMeasurement& measurement)
{
    // Compares with the measurement still set, so it has to run before measurement_ is moved to
    // the new one.
    if (!Grown(measurement)) {
        SetMeasurement(&measurement, locale_);
        return;
    }
    // Moved even when no row is added: the caller may drop the earlier object once this returns.
    measurement_ = &measurement;
    const std::size_t shown = missing_.size();
    if (measurement.Samples.size() == shown)
        return;
    // Qt wants the insertion announced while rowCount still gives the old number, and TakeNewRows
    // is what raises it. With 4 rows shown and 6 samples, rows 4 to 5 are announced.
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(measurement.Samples.size()) - 1);
    TakeNewRows();
    endInsertRows();
}

TReadingsModel::THead TReadingsModel::HeadOf(const TMeasurement& measurement)
{
    return {measurement.Kind, measurement.Channel, measurement.StoppedAfter, measurement.Foreign};
}

bool TReadingsModel::Grown(const TMeasurement& measurement) const
{
    const std::size_t shown = missing_.size();
    // Fewer samples than rows, or a changed head, could alter texts already shown, so neither
    // counts as growth.
    if (!measurement_ || measurement.Samples.size() < shown || HeadOf(measurement) != head_)
        return false;
    // The same one only ever grows at its end; another holds the rows shown or is shown anew.
    const std::vector<TSample>& before = measurement_->Samples;
    // The earlier object may have been shortened since; the size test keeps std::equal within its
    // samples.
    return &measurement == measurement_
        || (before.size() >= shown && std::equal(before.begin(), before.begin() + std::ptrdiff_t(shown),
                                                 measurement.Samples.begin()));
}

void TReadingsModel::TakeNewRows()
{
    const std::vector<TSample>& samples = measurement_->Samples;
    // With nothing new the last index would lie before the first, or wrap for an empty
    // measurement.
    if (samples.size() > missing_.size())
        for (const auto& reading : RangeReadings(*measurement_, missing_.size(), samples.size() - 1, false))
            missing_.push_back(!reading);
}

QString TReadingsModel::RowsText(std::span<const int> rows) const
{
    if (!measurement_)
        return {};
    // Samples the rows do not show yet are left out.
    std::vector<int> shown(rows.begin(), rows.end());
    // Only the upper end is checked here; ReadingsText removes negative and repeated rows. With 4
    // rows shown and 6 samples, {5, 1} leaves {1}.
    std::erase_if(shown, [this](int row) { return row >= rowCount(); });
    return ReadingsText(*measurement_, shown, locale_);
}

int TReadingsModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(missing_.size());
}

int TReadingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TReadingsModel::data(const QModelIndex& index, int role) const
{
    // Passing this also proves that measurement_ is set, since there are no rows without it, and
    // that missing_ has an entry for the row. Samples needs its own check below, because the
    // caller can shorten it.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // A measurement begun anew shows nothing until it is set again.
    if (row >= measurement_->Samples.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return CellText(*measurement_, row, index.column(), missing_[row], locale_);
    case Qt::AccessibleTextRole: return AccessibleCellText(*measurement_, index.column(), missing_[row]);
    // Numbers line up at their ends, the values with their units at their starts.
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == ValueColumn ? Qt::AlignLeft : Qt::AlignRight));
    default: return {};
    }
}

QVariant TReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return HeadText(section);
        // "Zeit / s" reads badly aloud; the other heads are spoken as shown.
        if (role == Qt::AccessibleTextRole && section == TimeColumn)
            return Readings::tr("Zeit in Sekunden");
        return {};
    }
    if (section < 0 || section >= rowCount())
        return {};
    // Readings counted from 1, as a class counts them.
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == Qt::AccessibleTextRole)
        return Readings::tr("Messpunkt %1").arg(section + 1);
    return {};
}

QString ReadingsText(const TMeasurement& measurement, std::span<const int> rows, const QLocale& locale)
{
    std::vector<int> ordered(rows.begin(), rows.end());
    // unique removes only neighbouring duplicates, so sorting comes first: {3, 1, 3} becomes {1,
    // 3}.
    std::ranges::sort(ordered);
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::erase_if(ordered, [&measurement](int row) { return row < 0 || std::size_t(row) >= measurement.Samples.size(); });

    QStringList heads;
    for (int column = 0; column < TReadingsModel::ColumnCount; ++column)
        heads << HeadText(column);
    // The heads are written even when no row is left.
    QString text = heads.join(u'\t') + LineEnd;
    // Worked out for the whole measurement, so that a sample's row number is also its index here.
    const std::vector<bool> missing = MissingReadings(measurement);
    for (const int row : ordered) {
        QStringList cells;
        const auto reading = static_cast<std::size_t>(row);
        for (int column = 0; column < TReadingsModel::ColumnCount; ++column)
            cells << CellText(measurement, reading, column, missing[reading], locale);
        text += cells.join(u'\t') + LineEnd;
    }
    return text;
}
