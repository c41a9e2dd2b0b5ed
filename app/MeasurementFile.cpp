#include "MeasurementFile.h"

#include "Channels.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// The context of the file messages' texts in the catalogue.
struct MeasurementFile {
    Q_DECLARE_TR_FUNCTIONS(MeasurementFile)
};

// What a failed file operation's errno means to the user; Qt's text for
// those it does not know.
QString FileErrorText(int error, const QString& otherwise)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return MeasurementFile::tr("Keine Berechtigung");
    case ENOENT:
        return MeasurementFile::tr("Datei oder Ordner nicht gefunden");
    case ENOSPC:
    case EDQUOT:
        return MeasurementFile::tr("Kein Platz auf dem Gerät");
    case EFBIG:
        return MeasurementFile::tr("Datei zu groß für das Gerät");
    case EROFS:
        return MeasurementFile::tr("Das Gerät ist schreibgeschützt");
    case ENAMETOOLONG:
        return MeasurementFile::tr("Name zu lang");
    case EIO:
        return MeasurementFile::tr("Ein-/Ausgabefehler");
    default:
        return otherwise;
    }
}

QString NotAMeasurement(const QString& path, const TCsvFault& fault)
{
    const QString name = QFileInfo(path).fileName();
    if (fault.Line > 0)
        return MeasurementFile::tr("„%1“ ist keine Messung von Kavto Eins: Zeile %2: %3")
            .arg(name, QString::number(fault.Line), fault.Reason);
    return MeasurementFile::tr("„%1“ ist keine Messung von Kavto Eins: %2").arg(name, fault.Reason);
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
        return MeasurementFile::tr("„%1“ lässt sich nicht öffnen: %2")
            .arg(QFileInfo(path).fileName(), FileErrorText(file.Error, qt_error_string(file.Error)));
    case TWholeFile::TState::NotAFile:
        return MeasurementFile::tr("„%1“ ist keine Datei").arg(QFileInfo(path).fileName());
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
    // The kind by the name of its tab.
    const QString kind = measurement.Kind == TMeasurementKind::Stored ? MeasurementFile::tr("Messen")
                                                                       : MeasurementFile::tr("Zeitschreiber");
    return kind + u' ' + ChannelName(measurement.Channel) + u' '
        + QLocale::c().toString(measurement.Ended, u"yyyy-MM-dd HH-mm") + QStringLiteral(".csv");
}
