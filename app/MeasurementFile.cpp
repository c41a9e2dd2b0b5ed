#include "MeasurementFile.h"

#include "FileWrite.h"
#include "WholeFile.h"

#include <QFileInfo>

namespace {

QString Named(const QString& path)
{
    return u'„' + QFileInfo(path).fileName() + u'“';
}

QString NotAMeasurement(const QString& path, const TCsvFault& fault)
{
    const QString where = fault.Line > 0 ? QStringLiteral("Zeile %1: ").arg(fault.Line) : QString();
    return Named(path) + QStringLiteral(" ist keine Messung von Kavto Eins: ") + where + fault.Reason;
}

} // namespace

std::optional<QString> SaveMeasurementFile(const TMeasurement& measurement, const QString& path,
                                           const QLocale& locale)
{
    return SaveWholeFile(path, MeasurementCsv(measurement, DecimalSignOf(locale)));
}

std::variant<TCsvMeasurement, QString> OpenMeasurementFile(const QString& path)
{
    const TWholeFile file = ReadWholeFile(path, MaxMeasurementCsvSize);
    switch (file.State) {
    case TWholeFile::TState::Missing:
    case TWholeFile::TState::Unreadable:
        return Named(path) + QStringLiteral(" lässt sich nicht öffnen: ")
            + FileErrorText(file.Error, qt_error_string(file.Error));
    case TWholeFile::TState::NotAFile:
        return Named(path) + QStringLiteral(" ist keine Datei");
    case TWholeFile::TState::TooLarge:
        return NotAMeasurement(path, OversizeFault());
    case TWholeFile::TState::Read:
        break;
    }
    auto read = ReadMeasurementCsv(QByteArrayView(file.Bytes));
    if (const auto* fault = std::get_if<TCsvFault>(&read))
        return NotAMeasurement(path, *fault);
    return std::get<TCsvMeasurement>(std::move(read));
}

QString SuggestedFileName(const TMeasurement& measurement)
{
    return MeasurementKindText(measurement.Kind) + u' ' + MeasurementChannelText(measurement.Channel) + u' '
        + QLocale::c().toString(measurement.Ended, u"yyyy-MM-dd HH-mm") + QStringLiteral(".csv");
}
