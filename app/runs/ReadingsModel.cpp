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

QString CellText(const TMeasurement& measurement, std::size_t row, int column, bool missing, const QLocale& locale)
{
    const TSample& sample = measurement.Samples[row];
    switch (column) {
    // Counts of no known channel have neither a time nor a value.
    case TReadingsModel::TimeColumn:
        return measurement.Foreign ? QString() : FormatFixed(sample.TimeMs / 1000.0, TimeDecimals, 0, locale);
    case TReadingsModel::CountColumn: return missing ? QString() : QString::number(sample.Count);
    case TReadingsModel::ValueColumn:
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
    if (measurement.Foreign && column == TReadingsModel::TimeColumn)
        return Readings::tr("Zeit unbekannt");
    if (measurement.Foreign && column == TReadingsModel::ValueColumn && !missing)
        return Readings::tr("Kanal unbekannt");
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
    measurement_ = measurement ? std::optional<TMeasurement>(*measurement) : std::nullopt;
    missing_ = measurement ? MissingReadings(*measurement) : std::vector<bool>();
    locale_ = locale;
    endResetModel();
}

void TReadingsModel::ExtendMeasurement(const TMeasurement& measurement)
{
    const std::size_t shown = measurement_ ? measurement_->Samples.size() : 0;
    const std::vector<TSample>& samples = measurement.Samples;
    if (!measurement_ || samples.size() < shown || measurement.Channel != measurement_->Channel ||
        measurement.Kind != measurement_->Kind ||
        !std::equal(measurement_->Samples.begin(), measurement_->Samples.end(), samples.begin())) {
        SetMeasurement(&measurement, locale_);
        return;
    }
    if (samples.size() == shown)
        return;
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(samples.size()) - 1);
    measurement_ = measurement;
    missing_ = MissingReadings(measurement);
    endInsertRows();
}

QString TReadingsModel::RowsText(std::span<const int> rows) const
{
    return measurement_ ? ReadingsText(*measurement_, rows, locale_) : QString();
}

int TReadingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !measurement_ ? 0 : static_cast<int>(measurement_->Samples.size());
}

int TReadingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TReadingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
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
    std::ranges::sort(ordered);
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::erase_if(ordered, [&measurement](int row) { return row < 0 || std::size_t(row) >= measurement.Samples.size(); });

    QStringList heads;
    for (int column = 0; column < TReadingsModel::ColumnCount; ++column)
        heads << HeadText(column);
    QString text = heads.join(u'\t') + LineEnd;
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
