// Measurement files: what is written, that a saved file opens as the same
// measurement in any language, that anything else is refused by line and
// reason, and that a save that fails leaves an old file alone.
#include "FailingWrites.h"
#include "FileBytes.h"
#include "MeasurementFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);
const QLocale English(QLocale::English, QLocale::UnitedStates);

QDateTime EndedAt()
{
    return QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7));
}

// 7.5 s: 61 samples 0.125 s apart, every seventh without a reply.
TMeasurement StoredMeasurement()
{
    TMeasurement measurement{TMeasurementKind::Stored, chTemperature, 7500, {}, EndedAt()};
    for (int k = 0; k <= 60; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(k * 125), k % 7 == 3 ? -1 : 100 + k});
    return measurement;
}

// A full recording of 1 s: 50 samples 20 ms apart, up to the largest count.
TMeasurement Recording()
{
    TMeasurement measurement{TMeasurementKind::Recorded, chLight, 1000, {}, EndedAt()};
    for (int k = 0; k < 50; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(k * 20), k == 49 ? 255 : k * 5});
    return measurement;
}

// Sets the locale that QLocale() gives while it lives.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

struct WriteCase {
    const char* name;
    TMeasurement measurement;
    TDecimalSign sign;
    QByteArray bytes;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(MeasurementCsvWrite, WritesTheHeadAndARowPerSample)
{
    EXPECT_EQ(MeasurementCsv(GetParam().measurement, GetParam().sign), GetParam().bytes);
}

const TMeasurement TwoStoredSamples{TMeasurementKind::Stored, chTemperature, 7500, {{0, 118}, {125, -1}}, EndedAt()};

INSTANTIATE_TEST_SUITE_P(
    Styles, MeasurementCsvWrite,
    testing::Values(WriteCase{"StoredWithPoint", TwoStoredSamples, TDecimalSign::Point,
                              "Kavto Eins\r\nArt,Messen\r\nKanal,Temperatur\r\nDauer (s),7.5\r\n"
                              "Ende,2026-12-15 10:42:07\r\nZeit (s),Rohwert,Temperatur (\xC2\xB0"
                              "C)\r\n0.000,118,21.798\r\n0.125,-1,\r\n"},
                    // Numbers with a comma are quoted so that they stay one field.
                    WriteCase{"StoredWithComma", TwoStoredSamples, TDecimalSign::Comma,
                              "Kavto Eins\r\nArt,Messen\r\nKanal,Temperatur\r\nDauer (s),\"7,5\"\r\n"
                              "Ende,2026-12-15 10:42:07\r\nZeit (s),Rohwert,Temperatur (\xC2\xB0"
                              "C)\r\n\"0,000\",118,\"21,798\"\r\n\"0,125\",-1,\r\n"},
                    WriteCase{"Recording",
                              {TMeasurementKind::Recorded, chResistance, 10000, {{9999, 128}}, EndedAt()},
                              TDecimalSign::Comma,
                              "Kavto Eins\r\nArt,Zeitschreiber\r\nKanal,Widerstand\r\nDauer (s),10\r\n"
                              "Ende,2026-12-15 10:42:07\r\nZeit (s),Rohwert,Widerstand (k\xCE\xA9)\r\n"
                              "\"9,999\",128,\"10,079\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LocaleCase {
    const char* name;
    QLocale saver;
    QLocale reader;
    TDecimalSign sign; // of the saver's numbers
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class MeasurementFileRoundTrip : public testing::TestWithParam<LocaleCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(MeasurementFileRoundTrip, OpensAsTheSameMeasurementAndSavesBackToTheSameBytes)
{
    const QString path = dir.filePath("Messung.csv");
    for (const TMeasurement& measurement : {StoredMeasurement(), Recording()}) {
        SCOPED_TRACE(MeasurementKindText(measurement.Kind).toStdString());
        ASSERT_EQ(SaveMeasurementFile(measurement, path, GetParam().saver), std::nullopt);
        const QByteArray saved = FileBytes(path);

        const DefaultLocale reader(GetParam().reader);
        const auto opened = OpenMeasurementFile(path);
        const auto* read = std::get_if<TCsvMeasurement>(&opened);
        ASSERT_NE(read, nullptr) << std::get<QString>(opened).toStdString();
        EXPECT_EQ(read->Measurement, measurement);
        EXPECT_EQ(read->Sign, GetParam().sign);
        EXPECT_EQ(MeasurementCsv(read->Measurement, read->Sign), saved);
    }
}

// Read under the other language's settings: reading depends on the file alone.
INSTANTIATE_TEST_SUITE_P(
    Locales, MeasurementFileRoundTrip,
    testing::Values(LocaleCase{"GermanReadInEnglish", German, English, TDecimalSign::Comma},
                    LocaleCase{"EnglishReadInGerman", English, German, TDecimalSign::Point},
                    LocaleCase{"CReadInGerman", QLocale::c(), German, TDecimalSign::Point},
                    // Neither a point nor a comma: a point.
                    LocaleCase{"ArabicReadInGerman", QLocale(QLocale::Arabic, QLocale::Egypt), German,
                               TDecimalSign::Point}),
    [](const auto& info) { return std::string(info.param.name); });

// Good files to spoil. The stored one has its rows on lines 7 to 67, and a
// count of -1 on line 10; the recording's rows are on lines 7 to 56.
QByteArray StoredFile(TDecimalSign sign = TDecimalSign::Point)
{
    return MeasurementCsv(StoredMeasurement(), sign);
}

QByteArray RecordingFile()
{
    return MeasurementCsv(Recording(), TDecimalSign::Point);
}

QByteArray FirstLines(const QByteArray& file, int count)
{
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = file.indexOf('\n', end) + 1;
    return file.first(end);
}

// The file with the first `from` in its line `number` replaced by `to`.
QByteArray Edited(const QByteArray& file, int number, const QByteArray& from, const QByteArray& to)
{
    const qsizetype start = FirstLines(file, number - 1).size();
    const qsizetype end = FirstLines(file, number).size();
    QByteArray line = file.sliced(start, end - start);
    const qsizetype at = line.indexOf(from);
    EXPECT_GE(at, 0) << line.toStdString();
    return file.first(start) + line.replace(at, from.size(), to) + file.sliced(end);
}

// The file with field `index` of its line `number` set to `to`; for files
// with a decimal point, whose fields hold no comma.
QByteArray WithField(const QByteArray& file, int number, int index, const QByteArray& to)
{
    const QByteArray line = FirstLines(file, number).sliced(FirstLines(file, number - 1).size()).chopped(2);
    QList<QByteArray> fields = line.split(',');
    fields[index] = to;
    return Edited(file, number, line, fields.join(','));
}

struct BadFile {
    const char* name;
    std::function<QByteArray()> bytes;
    int line;
    QString reason; // a word of it
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvRefusal : public testing::TestWithParam<BadFile> {};

TEST_P(MeasurementCsvRefusal, NamesTheFirstLineAtFaultAndWhy)
{
    const auto read = ReadMeasurementCsv(GetParam().bytes());
    const auto* fault = std::get_if<TCsvFault>(&read);
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->Line, GetParam().line) << fault->Reason.toStdString();
    EXPECT_TRUE(fault->Reason.contains(GetParam().reason)) << fault->Reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, MeasurementCsvRefusal,
    testing::Values(
        BadFile{"Empty", [] { return QByteArray(); }, 1, "leer"},
        BadFile{"AnotherCsv", [] { return QByteArray("Name,Wert\r\nA,1\r\n"); }, 1, "„Kavto Eins“"},
        BadFile{"PngImage", [] { return QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16); }, 1, "UTF-8"},
        BadFile{"NulInARow", [] { return Edited(StoredFile(), 9, "0.250", QByteArray("0.2\0" "50", 5)); }, 9,
                "Steuerzeichen"},
        BadFile{"InvalidUtf8", [] { return Edited(StoredFile(), 3, "Temperatur", "Temp\xFFratur"); }, 3, "UTF-8"},
        BadFile{"ByteOrderMark", [] { return "\xEF\xBB\xBF" + StoredFile(); }, 1, "BOM"},
        BadFile{"LineFeedsOnly", [] { return StoredFile().replace("\r\n", "\n"); }, 1, "LF"},
        BadFile{"NoFinalLineBreak", [] { return StoredFile().chopped(2); }, 67, "unvollständig"},
        BadFile{"LargerThanOneMiB", [] { return StoredFile() + QByteArray(MaxMeasurementCsvSize, ' '); }, 0,
                "1 MiB"},
        BadFile{"CutInTheHead", [] { return FirstLines(StoredFile(), 3); }, 4, "vor den Messpunkten"},
        BadFile{"StoredWithSixtyRows", [] { return FirstLines(StoredFile(), 66); }, 67, "60 von 61"},
        BadFile{"StoredWithARowMore", [] { return StoredFile() + "7.625,100,16.066\r\n"; }, 68,
                "mehr als die 61 Messpunkte"},
        BadFile{"RecordingWithoutRows", [] { return FirstLines(RecordingFile(), 6); }, 7, "ohne Messpunkte"},
        BadFile{"RecordingBeyondItsCapacity", [] { return RecordingFile() + "0.990,0,0.000\r\n"; }, 57,
                "mehr als die 50 Messpunkte"},
        BadFile{"EmptyLine", [] { return FirstLines(RecordingFile(), 16) + "\r\n"; }, 17, "leere Zeile"},
        BadFile{"WrongLabel", [] { return Edited(StoredFile(), 2, "Art", "Typ"); }, 2, "„Art“"},
        BadFile{"UnknownKind", [] { return WithField(StoredFile(), 2, 1, "Messung"); }, 2, "unbekannte Art"},
        BadFile{"UnknownChannel", [] { return WithField(StoredFile(), 3, 1, "Druck"); }, 3, "unbekannter Kanal"},
        // 10 s is a recorder duration; the stored list has 7.5 s for its entry of 10000 ms.
        BadFile{"StoredDurationOfTheRecorder", [] { return WithField(StoredFile(), 4, 1, "10"); }, 4,
                "keine Dauer der Liste"},
        BadFile{"RecorderDurationOfStored", [] { return WithField(RecordingFile(), 4, 1, "45"); }, 4,
                "keine Dauer der Liste"},
        BadFile{"DurationNotANumber", [] { return WithField(StoredFile(), 4, 1, "lang"); }, 4, "keine Zahl"},
        BadFile{"EndNotATime", [] { return WithField(StoredFile(), 5, 1, "gestern"); }, 5, "Zeitpunkt"},
        BadFile{"HeaderOfAnotherChannel", [] { return Edited(StoredFile(), 6, "Temperatur (", "Licht ("); }, 6,
                "erwartet „Zeit (s),Rohwert,Temperatur (°C)“"},
        BadFile{"TooManyFields", [] { return Edited(StoredFile(), 7, "\r\n", ",0\r\n"); }, 7, "3 Felder erwartet"},
        BadFile{"TimeNotANumber", [] { return WithField(StoredFile(), 7, 0, "null"); }, 7, "keine Zahl"},
        BadFile{"TimeNaN", [] { return WithField(StoredFile(), 8, 0, "nan"); }, 8, "keine Zahl"},
        BadFile{"TimeInfinite", [] { return WithField(StoredFile(), 8, 0, "inf"); }, 8, "keine Zahl"},
        BadFile{"TimeWithTwoDecimals", [] { return WithField(StoredFile(), 8, 0, "0.13"); }, 8, "Nachkommastellen"},
        BadFile{"StoredTimeOffTheInterval", [] { return WithField(StoredFile(), 8, 0, "0.130"); }, 8, "Takt"},
        BadFile{"RecordingTimeGoesBack", [] { return WithField(RecordingFile(), 9, 0, "0.010"); }, 9, "zurück"},
        BadFile{"RecordingTimeAtItsEnd", [] { return WithField(RecordingFile(), 56, 0, "1.000"); }, 56, "Ende"},
        BadFile{"CountAboveAByte", [] { return WithField(StoredFile(), 7, 1, "256"); }, 7, "zwischen -3 und 255"},
        BadFile{"CountBelowNoReply", [] { return WithField(StoredFile(), 7, 1, "-4"); }, 7, "zwischen -3 und 255"},
        BadFile{"CountNotWhole", [] { return WithField(StoredFile(), 7, 1, "100.5"); }, 7, "ganze Zahl"},
        BadFile{"CountWithALeadingZero", [] { return WithField(StoredFile(), 7, 1, "0100"); }, 7,
                "anders geschrieben"},
        BadFile{"ValueThatDoesNotFitItsCount", [] { return WithField(StoredFile(), 7, 2, "16.000"); }, 7,
                "passt nicht"},
        BadFile{"ValueNaN", [] { return WithField(StoredFile(), 7, 2, "nan"); }, 7, "keine Zahl"},
        BadFile{"ValueMissing", [] { return WithField(StoredFile(), 7, 2, ""); }, 7, "fehlt"},
        BadFile{"ValueForNoReply", [] { return WithField(StoredFile(), 10, 2, "0.000"); }, 10, "keine Antwort"},
        BadFile{"PointInAFileWithCommas",
                [] { return Edited(StoredFile(TDecimalSign::Comma), 8, "\"0,125\"", "0.125"); }, 8, "Dezimalpunkt"},
        BadFile{"CommaWithoutQuotes",
                [] { return Edited(StoredFile(TDecimalSign::Comma), 8, "\"0,125\"", "0,125"); }, 8,
                "3 Felder erwartet"},
        BadFile{"QuoteNotClosed", [] { return Edited(StoredFile(TDecimalSign::Comma), 8, "\"\r\n", "\r\n"); }, 8,
                "nicht geschlossen"},
        BadFile{"TextAfterAClosingQuote",
                [] { return Edited(StoredFile(TDecimalSign::Comma), 8, "\"0,125\"", "\"0,125\"0"); }, 8,
                "nach dem schließenden"},
        BadFile{"QuoteInsideAField", [] { return WithField(StoredFile(), 8, 1, "1\"01"); }, 8, "mitten im Feld"},
        BadFile{"NeedlessQuotes", [] { return WithField(StoredFile(), 8, 0, "\"0.125\""); }, 8, "anders geschrieben"}),
    [](const auto& info) { return std::string(info.param.name); });

class MeasurementFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

struct FailingSave {
    const char* name;
    // Saves to the path under a failure the folder sets up.
    std::function<std::optional<QString>(const QString& folder, const QString& path)> save;
    QString reason;
};

void PrintTo(const FailingSave& c, std::ostream* out) { *out << c.name; }

class MeasurementFileFailingSave : public MeasurementFileTest, public testing::WithParamInterface<FailingSave> {};

TEST_P(MeasurementFileFailingSave, LeavesTheOldFileAsItWasAndSaysWhy)
{
    const QString path = PathOf("Messung.csv");
    ASSERT_EQ(SaveMeasurementFile(StoredMeasurement(), path), std::nullopt);
    const QByteArray old = FileBytes(path);

    EXPECT_EQ(GetParam().save(dir.path(), path), GetParam().reason);
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Messung.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MeasurementFileFailingSave,
    testing::Values(FailingSave{"ReadOnlyFolder",
                                [](const QString& folder, const QString& path) {
                                    const ReadOnlyFolder readOnly(folder);
                                    return SaveMeasurementFile(Recording(), path);
                                },
                                "Keine Berechtigung"},
                    FailingSave{"FullDisk",
                                [](const QString&, const QString& path) {
                                    const FullDisk full;
                                    return SaveMeasurementFile(Recording(), path);
                                },
                                "Datei zu groß für das Gerät"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedOpen {
    const char* name;
    // Puts the thing to open at the path.
    std::function<void(const QString& path)> place;
    QString message;
};

void PrintTo(const RefusedOpen& c, std::ostream* out) { *out << c.name; }

class MeasurementFileRefusedOpen : public MeasurementFileTest, public testing::WithParamInterface<RefusedOpen> {};

TEST_P(MeasurementFileRefusedOpen, NamesTheFileAndSaysWhy)
{
    const QString path = PathOf("Messung.csv");
    GetParam().place(path);
    const auto opened = OpenMeasurementFile(path);
    ASSERT_TRUE(std::holds_alternative<QString>(opened));
    EXPECT_EQ(std::get<QString>(opened), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MeasurementFileRefusedOpen,
    testing::Values(
        RefusedOpen{"Missing", [](const QString&) {},
                    "„Messung.csv“ lässt sich nicht öffnen: Datei oder Ordner nicht gefunden"},
        RefusedOpen{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                    "„Messung.csv“ ist keine Datei"},
        // Opened without waiting for a writer that never comes.
        RefusedOpen{"Fifo", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); },
                    "„Messung.csv“ ist keine Datei"},
        // Sparse: reading it whole would need a tebibyte of memory.
        RefusedOpen{"OneTebibyte", [](const QString& path) {
                        QFile file(path);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 40))
                            << file.errorString().toStdString();
                    },
                    "„Messung.csv“ ist keine Messung von Kavto Eins: größer als 1 MiB"},
        RefusedOpen{"AnotherCsv", [](const QString& path) {
                        QFile file(path);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Name,Wert\r\n") > 0);
                    },
                    "„Messung.csv“ ist keine Messung von Kavto Eins: Zeile 1: "
                    "erwartet „Kavto Eins“, gefunden „Name,Wert“"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementFileName, NamesKindChannelAndEndToTheMinute)
{
    EXPECT_EQ(SuggestedFileName(Recording()), "Zeitschreiber Licht 2026-12-15 10-42.csv");
    EXPECT_EQ(SuggestedFileName(StoredMeasurement()), "Messen Temperatur 2026-12-15 10-42.csv");
}

} // namespace
