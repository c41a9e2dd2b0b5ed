/*
 * Saves measurements to disk, opens them again and suggests a file name. Saving builds the whole
 * CSV in memory before SaveWholeFile gets it; opening reads the whole file, then parses it.
 * Failures come back as finished, translated messages rather than codes, so a caller can show them
 * as they are.
 */
#include "MeasurementFile.h"

#include "Channels.h"
#include "FileWrite.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The context of the file messages' texts in the catalogue.
struct MeasurementFile {
    Q_DECLARE_TR_FUNCTIONS(MeasurementFile)
};

QString NotAMeasurement(const QString& path, const TCsvFault& fault)
{
    const QString name = QFileInfo(path).fileName();
    // A line number above 0 is named in the message; otherwise the fault concerns no particular
    // line. The multi-argument arg() fills all places in one pass, so a "%2" within a file name is
    // left alone.
    if (fault.Line > 0)
        return MeasurementFile::tr("„%1“ ist keine Messung von Kavto Eins: Zeile %2: %3")
            .arg(name, QString::number(fault.Line), fault.Reason);
    return MeasurementFile::tr("„%1“ ist keine Messung von Kavto Eins: %2").arg(name, fault.Reason);
}

} // namespace

std::optional<QString> SaveMeasurementFile(const TMeasurement& measurement, const QString& path,
                                           const QLocale& locale, TInterfaceLanguage language)
{
    // Labels follow the interface language and the decimal sign follows the locale, so an English
    // interface under a German locale writes English labels with decimal commas.
    const TCsvLanguage texts = language == TInterfaceLanguage::English ? TCsvLanguage::English : TCsvLanguage::German;
    return SaveWholeFile(path, MeasurementCsv(measurement, DecimalSignOf(locale), texts));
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
    // The parser gets a view, not a copy, so file has to outlive this call.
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
    // The C locale keeps the digits the same in every language, and the hyphen in the time avoids
    // the colon, which Windows forbids in file names.
    return kind + u' ' + ChannelName(measurement.Channel) + u' '
        + QLocale::c().toString(measurement.Ended, u"yyyy-MM-dd HH-mm") + QStringLiteral(".csv");
}
