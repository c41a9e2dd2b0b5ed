#include "MeasurementFile.h"

#include "WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// What a failed file operation's errno means to the user; Qt's text for
// those it does not know.
QString FileErrorText(int error, const QString& otherwise)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case ENOENT:
        return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Kein Platz auf dem Gerät");
    case EFBIG:
        return QStringLiteral("Datei zu groß für das Gerät");
    case EROFS:
        return QStringLiteral("Das Gerät ist schreibgeschützt");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    default:
        return otherwise;
    }
}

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
    const QByteArray bytes = MeasurementCsv(measurement, DecimalSignOf(locale));
    // Unbuffered, a short write (a full disk) shows at the write. Each step
    // starts from errno 0 so that its own failure names the cause; a file not
    // committed is discarded with the QSaveFile.
    QSaveFile file(path);
    errno = 0;
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (saved) {
        errno = 0;
        saved = file.write(bytes) == bytes.size();
    }
    if (saved) {
        errno = 0;
        saved = file.commit();
    }
    if (saved)
        return std::nullopt;
    return FileErrorText(errno, file.errorString());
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
