// Measurement files: what is written, in either language and sign, with its
// byte order mark and the end's offset; that a saved file opens as the same
// measurement in any language, locale and time zone, and so do files of the
// first form; that counts no workflow keeps and anything else are refused by
// line and reason; and that a save that fails leaves an old file alone.
#include "FailingWrites.h"
#include "FileBytes.h"
#include "Locales.h"
#include "MeasurementFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <time.h>

namespace {

// Builds the form's part of the generated test names, so the pieces hold letters alone, as gtest
// wants in a name. The mark and the offset are named when absent: German with a comma gives
// "GermanComma", and the same without mark and offset gives "GermanCommaWithoutMarkWithoutOffset".
std::string FormName(const TCsvForm& form)
{
    // The first piece is made a std::string because two plain literals cannot be joined with +;
    // the pieces after it then append to that string.
    return std::string(form.Language == TCsvLanguage::English ? "English" : "German")
        + (form.Sign == TDecimalSign::Comma ? "Comma" : "Point") + (form.ByteOrderMark ? "" : "WithoutMark")
        + (form.EndedOffset ? "" : "WithoutOffset");
}

} // namespace

// Beside the form, where the test's printer finds it.
void PrintTo(const TCsvForm& form, std::ostream* out) { *out << FormName(form); }

namespace {

// An hour ahead of UTC, whatever the zone the test runs in.
QDateTime EndedAt()
{
    // The offset of 3600 s is fixed in the value, so the moment is 09:42:07 UTC wherever the test
    // runs. The tests that strip the offset from a file count on Berlin being at this same offset
    // in December.
    return QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7), Qt::OffsetFromUTC, 3600);
}

// Builds a measurement from the fields that the kinds share. Restarts and the mark of an unknown
// start keep their defaults, so the helpers below set those on the result.
TMeasurement Measurement(TMeasurementKind kind, TChannel channel, std::int32_t durationMs,
                         std::vector<TSample> samples = {}, const QDateTime& ended = EndedAt())
{
    TMeasurement measurement;
    measurement.Kind = kind;
    measurement.Channel = channel;
    measurement.DurationMs = durationMs;
    // The samples come in by value and are moved on, so a caller that passes a temporary list pays
    // for no copy of it here.
    measurement.Samples = std::move(samples);
    measurement.Ended = ended;
    return measurement;
}

// 7.5 s: 61 samples 0.125 s apart, every seventh without a reply.
TMeasurement StoredMeasurement()
{
    TMeasurement measurement = Measurement(TMeasurementKind::Stored, chTemperature, 7500);
    for (int k = 0; k <= 60; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(k * 125), k % 7 == 3 ? -1 : 100 + k});
    return measurement;
}

// The same of a start nobody knows, as a read-out presents it and a file keeps
// it: without the end.
TMeasurement StoredMeasurementOfUnknownStart()
{
    // Clears the end as well as setting the mark. A file of such a measurement has no line for the
    // end, so a value left here could not come back and the comparison after reopening would fail.
    TMeasurement measurement = StoredMeasurement();
    measurement.StartUnknown = true;
    measurement.Ended = QDateTime();
    return measurement;
}

// A full recording of 1 s: 50 samples 20 ms apart, up to the largest count.
TMeasurement Recording()
{
    // The last of the 50 samples is at 49 * 20 = 980 ms, before the end at 1000 ms, unlike a
    // stored measurement, whose last reading is at its end. The counts climb in fives to 240 at k
    // = 48, and the last one is set to 255 to reach the top of a byte.
    TMeasurement measurement = Measurement(TMeasurementKind::Recorded, chLight, 1000);
    for (int k = 0; k < 50; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(k * 20), k == 49 ? 255 : k * 5});
    return measurement;
}

// Samples of a part of a recording: from its start, `count` of them `stepMs` apart.
struct RecordingPart {
    // Counted from the start of the whole recording and not from the part before. The value 0
    // marks the part that is no restart.
    std::uint32_t startMs;
    int count;
    // May be 0, which puts the part's samples at one and the same time; it has no effect in a part
    // of one sample.
    std::uint32_t stepMs;
};

// A recording that began anew at the start of each part after the first, on
// a row of `rowMs`; its counts run up through the light channel's bytes.
TMeasurement RecordingOfParts(std::int32_t rowMs, const std::vector<RecordingPart>& parts)
{
    // The duration depends on the last part, so it is 0 here and set once the parts are through.
    TMeasurement measurement = Measurement(TMeasurementKind::Recorded, chLight, 0);
    for (const RecordingPart& part : parts) {
        // The test is on the time and not on the position in the list: a part that starts at 0
        // adds no restart, and one that starts later does, so the list of parts has to begin with
        // one at 0.
        if (part.startMs != 0)
            measurement.RestartsMs.push_back(part.startMs);
        for (int k = 0; k < part.count; ++k) {
            // The size is taken before the sample is added, so the first count is 0. It runs on
            // over the parts: in parts of 50, 20 and 3 samples the second begins with 50 and the
            // third with 70. After 255 it falls back to 0, which keeps a long recording within a
            // byte.
            const auto count = static_cast<std::int32_t>(measurement.Samples.size() % 256);
            measurement.Samples.push_back({part.startMs + static_cast<std::uint32_t>(k) * part.stepMs, count});
        }
    }
    // A recording lasts until one row after its last restart: with a last part at 2500 ms on a row
    // of 1000 ms that is 3500 ms. It needs at least one part, since back() of an empty list is
    // undefined.
    measurement.DurationMs = static_cast<std::int32_t>(parts.back().startMs) + rowMs;
    return measurement;
}

// Three parts of the 1 s row: a full one, one of 20 samples, and one of 3
// after a pause; its rows are on lines 8 to 80, the second part's from 58,
// the third's from 78.
TMeasurement RecordingWithRestarts()
{
    // The second part ends at 1000 + 19 * 20 = 1380 ms, so there is a pause until 2500 ms. The 73
    // samples fill 73 rows after a head of seven lines, one more than usual because of the line of
    // restarts.
    return RecordingOfParts(1000, {{0, 50, 20}, {1000, 20, 20}, {2500, 3, 20}});
}

// Sets the locale that QLocale() gives while it lives.
class DefaultLocale {
public:
    // The member below is constructed before this body runs, so it has taken the earlier default
    // by the time the new one is set.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Puts back what was in force at construction, so nested objects unwind correctly as long as
    // they end in the reverse order, which scopes see to.
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    // A copy would restore the earlier locale a second time, at a moment of its own, and could
    // undo a setting made since.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    // Has no initializer on purpose: a default-constructed QLocale is the default locale of that
    // moment, which is the value to return to.
    QLocale saved_;
};

// Sets the process's local time zone while it lives.
class LocalZone {
public:
    // Both members are initialized from the environment before this body changes it.
    explicit LocalZone(const char* zone)
    {
        qputenv("TZ", zone);
        // The C library keeps its own idea of the zone; tzset makes it take up the changed
        // variable.
        tzset();
    }
    // Tells an unset variable from an empty one. An empty TZ means UTC to the C library, so
    // writing back an empty value where there was none would move the rest of the test run to UTC.
    ~LocalZone()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    // Kept beside the value because qgetenv returns an empty array both for an unset and for an
    // empty variable.
    const bool had_ = qEnvironmentVariableIsSet("TZ");
    const QByteArray saved_ = qgetenv("TZ");
};

// Lets the tables below give a moment as two brace lists, such as {2026, 12, 15} and {9, 42, 7},
// free of the zone the test sets.
QDateTime Utc(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

// Shared by the suites that combine it with their own cases, so that each such case runs four
// times. The mark and the offset are left at their defaults, the present form with both.
const auto BothLanguagesAndSigns =
    testing::Values(TCsvForm{TDecimalSign::Point, TCsvLanguage::German},
                    TCsvForm{TDecimalSign::Comma, TCsvLanguage::German},
                    TCsvForm{TDecimalSign::Point, TCsvLanguage::English},
                    TCsvForm{TDecimalSign::Comma, TCsvLanguage::English});

// The measurement in the file, or a failed test that says why there is none.
std::optional<TCsvMeasurement> Opened(QByteArrayView bytes)
{
    // Not const, so that the measurement can be moved out of the result at the end.
    auto read = ReadMeasurementCsv(bytes);
    if (const auto* fault = std::get_if<TCsvFault>(&read)) {
        // ADD_FAILURE records the failure and goes on, since the fatal assertions cannot stand in
        // a function that returns a value. The caller gets an empty optional and has to test it
        // before use.
        ADD_FAILURE() << "line " << fault->Line << ": " << fault->Reason.toStdString();
        return std::nullopt;
    }
    return std::get<TCsvMeasurement>(std::move(read));
}

// One measurement, the form to write it in and the complete file expected, compared byte for byte.
// The suite checks the writer on its own, without reading anything back.
struct WriteCase {
    const char* name;
    TMeasurement measurement;
    TCsvForm form;
    QByteArray bytes;
};

// gtest finds this by the type of its argument and shows the case by name. Without it, a failure
// would print the raw bytes of the struct. The other case types have one for the same reason.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(MeasurementCsvWrite, WritesTheHeadAndARowPerSample)
{
    // Both sides become std::string because gtest prints that as text, so that a mismatch shows
    // where the two files differ.
    EXPECT_EQ(MeasurementCsv(GetParam().measurement, GetParam().form).toStdString(), GetParam().bytes.toStdString());
}

// Enough for the writer, which puts out the samples it gets, but no measurement the reader would
// take: that wants 61 rows. The second sample shows the row of a reading without a reply, which
// keeps its count of -1 and leaves the value empty.
const TMeasurement TwoStoredSamples = Measurement(TMeasurementKind::Stored, chTemperature, 7500, {{0, 118}, {125, -1}});

// Times and values are written with three decimals, durations without needless ones: 10000 ms is
// "10" and 2500 ms is "2.5". The literals break off after \xB0 because the letter C that follows
// is a hexadecimal digit and would otherwise be read into the escape. The durations of the
// recordings with restarts come from the last restart and the row: 2000 + 1000 ms gives 3, and
// 1500 + 1000 ms gives 2.5.
INSTANTIATE_TEST_SUITE_P(
    Forms, MeasurementCsvWrite,
    testing::Values(
        WriteCase{"StoredWithPoint", TwoStoredSamples, {TDecimalSign::Point, TCsvLanguage::German},
                  "\xEF\xBB\xBFKavto Eins\r\nArt,Messen\r\nKanal,Temperatur\r\nDauer (s),7.5\r\n"
                  "Ende,2026-12-15 10:42:07+01:00\r\nZeit (s),Rohwert,Temperatur (\xC2\xB0"
                  "C)\r\n0.000,118,21.798\r\n0.125,-1,\r\n"},
        // Numbers with a comma are quoted so that they stay one field.
        WriteCase{"StoredWithComma", TwoStoredSamples, {TDecimalSign::Comma, TCsvLanguage::German},
                  "\xEF\xBB\xBFKavto Eins\r\nArt,Messen\r\nKanal,Temperatur\r\nDauer (s),\"7,5\"\r\n"
                  "Ende,2026-12-15 10:42:07+01:00\r\nZeit (s),Rohwert,Temperatur (\xC2\xB0"
                  "C)\r\n\"0,000\",118,\"21,798\"\r\n\"0,125\",-1,\r\n"},
        WriteCase{"StoredNoiseInEnglish",
                  Measurement(TMeasurementKind::Stored, chNoise, 7500, {{0, 255}, {125, -3}}),
                  {TDecimalSign::Point, TCsvLanguage::English},
                  "\xEF\xBB\xBFKavto Eins\r\nKind,Stored measurement\r\nChannel,Noise\r\nDuration (s),7.5\r\n"
                  "End,2026-12-15 10:42:07+01:00\r\nTime (s),Raw count,Noise\r\n0.000,255,255.000\r\n0.125,-3,\r\n"},
        WriteCase{"RecordingInEnglishWithComma",
                  Measurement(TMeasurementKind::Recorded, chResistance, 10000, {{0, 128}, {9999, 128}},
                              QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7), Qt::OffsetFromUTC, -5 * 3600)),
                  {TDecimalSign::Comma, TCsvLanguage::English},
                  "\xEF\xBB\xBFKavto Eins\r\nKind,Live recording\r\nChannel,Resistance\r\nDuration (s),10\r\n"
                  "End,2026-12-15 10:42:07-05:00\r\nTime (s),Raw count,Resistance (k\xCE\xA9)\r\n"
                  "\"0,000\",128,\"10,079\"\r\n\"9,999\",128,\"10,079\"\r\n"},
        // Restarts, a field each, between the channel and the duration, which runs on from the last.
        WriteCase{"RestartsWithPoint", RecordingOfParts(1000, {{0, 1, 0}, {1000, 1, 0}, {2000, 1, 0}}),
                  {TDecimalSign::Point, TCsvLanguage::German},
                  "\xEF\xBB\xBFKavto Eins\r\nArt,Zeitschreiber\r\nKanal,Licht\r\nNeustarts (s),1.000,2.000\r\n"
                  "Dauer (s),3\r\nEnde,2026-12-15 10:42:07+01:00\r\nZeit (s),Rohwert,Licht (lx)\r\n"
                  "0.000,0,0.000\r\n1.000,1,0.548\r\n2.000,2,1.064\r\n"},
        WriteCase{"RestartsInEnglishWithComma", RecordingOfParts(1000, {{0, 1, 0}, {1500, 1, 0}}),
                  {TDecimalSign::Comma, TCsvLanguage::English},
                  "\xEF\xBB\xBFKavto Eins\r\nKind,Live recording\r\nChannel,Light\r\nRestarts (s),\"1,500\"\r\n"
                  "Duration (s),\"2,5\"\r\nEnd,2026-12-15 10:42:07+01:00\r\nTime (s),Raw count,Light (lx)\r\n"
                  "\"0,000\",0,\"0,000\"\r\n\"1,500\",1,\"0,548\"\r\n"},
        // A stored measurement whose start nobody knows tells no end.
        WriteCase{"StoredWithItsStartUnknown",
                  [] {
                      // Copies the measurement and sets the mark alone, so the end is still there.
                      // That the expected file has no line for it shows that the writer goes by
                      // the mark and not by whether there is an end.
                      TMeasurement measurement = TwoStoredSamples;
                      measurement.StartUnknown = true;
                      return measurement;
                  }(),
                  {TDecimalSign::Point, TCsvLanguage::English},
                  "\xEF\xBB\xBFKavto Eins\r\nKind,Stored measurement\r\nChannel,Temperature\r\nDuration (s),7.5\r\n"
                  "Time (s),Raw count,Temperature (\xC2\xB0"
                  "C)\r\n0.000,118,21.798\r\n0.125,-1,\r\n"},
        // As the program saved files at first: no mark, the end without offset.
        WriteCase{"FirstForm", TwoStoredSamples, {TDecimalSign::Point, TCsvLanguage::German, false, false},
                  "Kavto Eins\r\nArt,Messen\r\nKanal,Temperatur\r\nDauer (s),7.5\r\n"
                  "Ende,2026-12-15 10:42:07\r\nZeit (s),Rohwert,Temperatur (\xC2\xB0"
                  "C)\r\n0.000,118,21.798\r\n0.125,-1,\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The saver's locale and language go to the save as arguments, while the reader's are set for the
// process during the read. The form expected takes its decimal sign from the saver's locale and
// its texts from the saver's language.
struct LocaleCase {
    const char* name;
    QLocale saverLocale;
    TInterfaceLanguage saverLanguage;
    QLocale readerLocale;
    TInterfaceLanguage readerLanguage;
    TCsvForm form; // of the saved file
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class MeasurementFileRoundTrip : public testing::TestWithParam<LocaleCase> {
protected:
    // Made anew for each test and removed with it, so that no case finds the file of another.
    QTemporaryDir dir;
};

TEST_P(MeasurementFileRoundTrip, OpensAsTheSameMeasurementAndSavesBackToTheSameBytes)
{
    const LocaleCase& c = GetParam();
    const QString path = dir.filePath("Messung.csv");
    for (const TMeasurement& measurement :
         {StoredMeasurement(), StoredMeasurementOfUnknownStart(), Recording(), RecordingWithRestarts()}) {
        SCOPED_TRACE(measurement.Kind == TMeasurementKind::Stored ? "stored" : "recording");
        // Each measurement is saved over the one before it at the same path, so from the second on
        // this also checks that a save replaces a present file.
        ASSERT_EQ(SaveMeasurementFile(measurement, path, c.saverLocale, c.saverLanguage), std::nullopt);
        const QByteArray saved = FileBytes(path);

        // Set after the save and undone at the end of the pass. The next measurement is then saved
        // in the surroundings the test began with, and just the reading and writing back happen
        // under the reader's settings.
        const DefaultLocale readerLocale(c.readerLocale);
        const TInterfaceTranslation readerLanguage(c.readerLanguage);
        const auto opened = OpenMeasurementFile(path);
        const auto* read = std::get_if<TCsvMeasurement>(&opened);
        // The text after << is evaluated only when the assertion fails. The result then holds the
        // message in place of a measurement, so the get is valid.
        ASSERT_NE(read, nullptr) << std::get<QString>(opened).toStdString();
        EXPECT_EQ(read->Measurement, measurement);
        EXPECT_EQ(read->Form, c.form);
        // Writing back uses the form found in the file while the reader's locale is still set, so
        // a writer that looked at the locale would give other bytes here.
        EXPECT_EQ(MeasurementCsv(read->Measurement, read->Form), saved);
    }
}

// Read under the other language and locale: reading depends on the file alone.
INSTANTIATE_TEST_SUITE_P(
    Locales, MeasurementFileRoundTrip,
    testing::Values(LocaleCase{"GermanReadInEnglish", GermanNumbers, TInterfaceLanguage::German, EnglishNumbers,
                               TInterfaceLanguage::English, {TDecimalSign::Comma, TCsvLanguage::German}},
                    LocaleCase{"EnglishReadInGerman", EnglishNumbers, TInterfaceLanguage::English, GermanNumbers,
                               TInterfaceLanguage::German, {TDecimalSign::Point, TCsvLanguage::English}},
                    // Under the C locale the program speaks German.
                    LocaleCase{"UntranslatedReadInEnglish", QLocale::c(), TInterfaceLanguage::Untranslated, EnglishNumbers,
                               TInterfaceLanguage::English, {TDecimalSign::Point, TCsvLanguage::German}},
                    // English texts on a German desktop: decimal commas.
                    LocaleCase{"EnglishWithCommasReadUntranslated", GermanNumbers, TInterfaceLanguage::English, QLocale::c(),
                               TInterfaceLanguage::Untranslated, {TDecimalSign::Comma, TCsvLanguage::English}},
                    // Neither a point nor a comma: a point.
                    LocaleCase{"ArabicReadInGerman", QLocale(QLocale::Arabic, QLocale::Egypt),
                               TInterfaceLanguage::English, GermanNumbers, TInterfaceLanguage::German,
                               {TDecimalSign::Point, TCsvLanguage::English}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementFileLanguage, IsTheOneTheProgramSpeaksUnlessTheSaverSaysOtherwise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Messung.csv");
    // Saves without naming a language, so the default argument decides, and returns the language
    // found in the file. If the file does not open, Opened has already recorded the failure and
    // the German returned is just a filler.
    const auto savedIn = [&path] {
        EXPECT_EQ(SaveMeasurementFile(Recording(), path, QLocale::c()), std::nullopt);
        const auto read = Opened(FileBytes(path));
        return read ? read->Form.Language : TCsvLanguage::German;
    };
    EXPECT_EQ(savedIn(), TCsvLanguage::German) << "untranslated";
    {
        // The blocks set how long each translation lasts. The German one is put over the English
        // one and ends first, so the checks after each block show that the language before it is
        // back.
        const TInterfaceTranslation english(TInterfaceLanguage::English);
        EXPECT_EQ(savedIn(), TCsvLanguage::English);
        {
            const TInterfaceTranslation german(TInterfaceLanguage::German);
            EXPECT_EQ(savedIn(), TCsvLanguage::German);
        }
        EXPECT_EQ(savedIn(), TCsvLanguage::English) << "after German ended";
    }
    EXPECT_EQ(savedIn(), TCsvLanguage::German) << "after English ended";
}

// A present file, edited to a form the reader takes, and the form it is then in.
struct FormCase {
    const char* name;
    // Gets a file as the writer makes it at present and returns the bytes the reader is given.
    std::function<QByteArray(QByteArray)> edit;
    // What the reader must report in its form for the edited file; the field below says the same
    // for the offset.
    bool byteOrderMark;
    bool endedOffset;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

QByteArray WithoutByteOrderMark(const QByteArray& file)
{
    // Makes sure that there is a mark to cut. Without the check, a writer that stopped writing one
    // would lose three bytes of the first line instead.
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    return file.sliced(3);
}

QByteArray WithoutOffset(QByteArray file)
{
    // The edit fits just the fixed end that the helpers above use. The check catches an end in
    // another shape, where the replacement would find nothing and the case would quietly test an
    // unchanged file.
    EXPECT_TRUE(file.contains(" 10:42:07+01:00\r\n"));
    return file.replace(" 10:42:07+01:00\r\n", " 10:42:07\r\n");
}

class MeasurementCsvForm : public testing::TestWithParam<std::tuple<TCsvForm, FormCase>> {};

// In Berlin the end without offset is the same moment as with it.
TEST_P(MeasurementCsvForm, OpensAsTheSameMeasurementAndWritesBackAsFound)
{
    // Of the first form just the sign and the language are used. Whether mark and offset are there
    // comes from the edit, and the expected form is put together from both.
    const auto& [written, c] = GetParam();
    const LocalZone berlin("Europe/Berlin");
    // The measurement with an unknown start is left out because its file has no end whose offset
    // could be taken away.
    for (const TMeasurement& measurement : {StoredMeasurement(), Recording(), RecordingWithRestarts()}) {
        const QByteArray bytes = c.edit(MeasurementCsv(measurement, written.Sign, written.Language));
        const auto read = Opened(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Measurement, measurement);
        EXPECT_EQ(read->Form, (TCsvForm{written.Sign, written.Language, c.byteOrderMark, c.endedOffset}));
        // The bytes compared are the edited ones: a file without mark or offset is written back
        // without it and not raised to the present form.
        EXPECT_EQ(MeasurementCsv(read->Measurement, read->Form), bytes);
    }
}

// Four forms with four edits make sixteen tests. The edits leave sign and language alone, so they
// apply to each form as it is.
INSTANTIATE_TEST_SUITE_P(
    OldAndNew, MeasurementCsvForm,
    testing::Combine(BothLanguagesAndSigns,
                     testing::Values(FormCase{"Present", [](QByteArray file) { return file; }, true, true},
                                     FormCase{"WithoutByteOrderMark", WithoutByteOrderMark, false, true},
                                     FormCase{"WithoutOffset", WithoutOffset, true, false},
                                     FormCase{"First",
                                              [](const QByteArray& file) {
                                                  return WithoutOffset(WithoutByteOrderMark(file));
                                              },
                                              false, false})),
    [](const auto& info) { return FormName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// Recordings with restarts as the recorder makes them, each part within its row.
struct RestartsCase {
    const char* name;
    // The duration of one part. Samples of a part have to lie less than this after its start.
    std::int32_t rowMs;
    std::vector<RecordingPart> parts;
};

void PrintTo(const RestartsCase& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvRestarts : public testing::TestWithParam<std::tuple<TCsvForm, RestartsCase>> {};

// Checks the reader against the writer without an edit in between: the same restarts, samples and
// duration have to come back, and with them the sign and language of the form.
TEST_P(MeasurementCsvRestarts, ReadBackAsTheRecordingInTheFormWritten)
{
    const auto& [form, c] = GetParam();
    const TMeasurement measurement = RecordingOfParts(c.rowMs, c.parts);
    const QByteArray bytes = MeasurementCsv(measurement, form);
    const auto read = Opened(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Measurement, measurement);
    EXPECT_EQ(read->Form, form);
}

// The numbers sit on the edges of a part. With a row of 1000 ms and a step of 999 ms the second
// sample is the last moment still inside. A day of 86400000 ms in steps of 57600 ms takes 1500
// samples, the last at 86342400 ms, and the next part starts at 86400.000 s. A step of 0 gives two
// samples at the restart's own time, so equal times in a row have to be taken.
INSTANTIATE_TEST_SUITE_P(
    Parts, MeasurementCsvRestarts,
    testing::Combine(
        BothLanguagesAndSigns,
        testing::Values(
            RestartsCase{"FullParts", 1000, {{0, 50, 20}, {1000, 50, 20}, {2000, 50, 20}}},
            // The first sample of a part right after a part of one sample.
            RestartsCase{"PartOfOneSample", 1000, {{0, 50, 20}, {1000, 1, 0}, {1020, 5, 20}}},
            // Its last sample a millisecond before the part's end, the next part after a pause.
            RestartsCase{"PartsUpToTheirEnd", 1000, {{0, 2, 999}, {5000, 3, 333}}},
            // A late reply and the restart's sample taken at once.
            RestartsCase{"RestartSharingItsTime", 1000, {{0, 50, 20}, {1000, 2, 0}}},
            // A day's row past a day: times of five digits before the decimal sign.
            RestartsCase{"DayLongParts", 86400000, {{0, 1500, 57600}, {86400000, 10, 57600}}})),
    [](const auto& info) { return FormName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// A moment saved as the saver's clock shows it: the offset is that moment's in the saver's zone.
struct SavedEndCase {
    const char* name;
    const char* zone;
    // Given in UTC, so that the expected moment does not depend on the zone in force when it is
    // compared.
    QDateTime moment;
    // The whole field for the end, as the clock of the zone showed it, with the offset of that
    // moment.
    const char* written;
};

void PrintTo(const SavedEndCase& c, std::ostream* out) { *out << c.name; }

class MeasurementFileSavedEnd : public testing::TestWithParam<SavedEndCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(MeasurementFileSavedEnd, CarriesItsOffsetAndOpensAsTheSameMomentInAnotherZone)
{
    const SavedEndCase& c = GetParam();
    const QString path = dir.filePath("Messung.csv");
    TMeasurement measurement = Recording();
    {
        // Covers the making of the end as well as the save. The end is a local time, whose clock
        // reading and offset follow the zone in force, so a save after this block would write
        // another offset.
        const LocalZone saver(c.zone);
        // As a workflow keeps the end: in local time.
        measurement.Ended = QDateTime::fromSecsSinceEpoch(c.moment.toSecsSinceEpoch());
        ASSERT_EQ(SaveMeasurementFile(measurement, path, QLocale::c()), std::nullopt);
    }
    const QByteArray saved = FileBytes(path);
    // The line breaks on both sides pin the whole line, so neither a missing offset nor anything
    // after it would pass. On failure the first 120 bytes are shown, which take in the head.
    EXPECT_TRUE(saved.contains(QByteArray("\r\nEnde,") + c.written + "\r\n")) << saved.first(120).toStdString();

    // Differs from the zones in the table, so a reader that took the time for its own local one
    // would be hours off.
    const LocalZone reader("Pacific/Auckland");
    const auto read = Opened(saved);
    ASSERT_TRUE(read);
    // QDateTime compares moments and not the way they are shown. That the saver's offset is kept
    // too is checked by the bytes written back below.
    EXPECT_EQ(read->Measurement.Ended, c.moment);
    EXPECT_EQ(MeasurementCsv(read->Measurement, read->Form), saved);
}

// Winter and summer in Berlin differ by an hour, so the offset has to come from the moment and not
// from the zone alone. It need not be whole hours: in Kathmandu 04:57:07 UTC and 5:45 make
// 10:42:07. UTC itself is written as +00:00.
INSTANTIATE_TEST_SUITE_P(
    Zones, MeasurementFileSavedEnd,
    testing::Values(
        SavedEndCase{"BerlinInWinter", "Europe/Berlin", Utc({2026, 12, 15}, {9, 42, 7}), "2026-12-15 10:42:07+01:00"},
        SavedEndCase{"BerlinInSummer", "Europe/Berlin", Utc({2026, 7, 1}, {6, 0, 0}), "2026-07-01 08:00:00+02:00"},
        // The clocks show 02:30 twice that night: the second time, an hour after the first.
        SavedEndCase{"BerlinAtTheSecondOfTwoEqualTimes", "Europe/Berlin", Utc({2026, 10, 25}, {1, 30, 0}),
                     "2026-10-25 02:30:00+01:00"},
        SavedEndCase{"NewYork", "America/New_York", Utc({2026, 12, 15}, {15, 42, 7}), "2026-12-15 10:42:07-05:00"},
        SavedEndCase{"Kathmandu", "Asia/Kathmandu", Utc({2026, 12, 15}, {4, 57, 7}), "2026-12-15 10:42:07+05:45"},
        SavedEndCase{"Utc", "UTC", Utc({2026, 12, 15}, {10, 42, 7}), "2026-12-15 10:42:07+00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// An end of the first form, without offset, read in a zone.
struct FirstFormEndCase {
    const char* name;
    const char* zone;
    // Serves twice: it is put into the file, and it is the clock reading the opened end has to
    // show.
    const char* written;
    // What the time without offset must mean in the zone, again in UTC.
    QDateTime moment;
    const char* savedAs; // in the present form
};

void PrintTo(const FirstFormEndCase& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvFirstFormEnd : public testing::TestWithParam<FirstFormEndCase> {};

TEST_P(MeasurementCsvFirstFormEnd, OpensAsTheTimeItNamesInTheLocalZone)
{
    const FirstFormEndCase& c = GetParam();
    // Stays in force to the end of the test; the zone set further down lies over it and ends
    // first, so the two are undone in the right order.
    const LocalZone zone(c.zone);
    const TCsvForm first{TDecimalSign::Point, TCsvLanguage::German, false, false};
    // Writes an ordinary file of the first form and then swaps its end for the one of the case.
    // This way times can be tested that no clock in the zone ever showed, such as one in the
    // skipped hour.
    const QByteArray bytes =
        MeasurementCsv(StoredMeasurement(), first).replace("Ende,2026-12-15 10:42:07", QByteArray("Ende,") + c.written);
    const auto read = Opened(bytes);
    ASSERT_TRUE(read);
    const QDateTime& ended = read->Measurement.Ended;
    EXPECT_EQ(ended, c.moment);
    // The ISO text has a T between date and time and may carry an offset. With the T replaced and
    // the text cut to 19 characters, "2026-12-15 10:42:07" is left to compare. This fails if a
    // time in the skipped hour has been moved on to one the clocks do show.
    EXPECT_EQ(ended.toString(Qt::ISODate).replace(u'T', u' ').first(19), QString::fromUtf8(c.written))
        << "the time as written";
    EXPECT_EQ(MeasurementCsv(read->Measurement, read->Form), bytes);

    // Names a sign alone, so the file gets the present form with mark and offset, as opposed to
    // the form found, which was checked just above.
    const QByteArray present = MeasurementCsv(read->Measurement, TDecimalSign::Point);
    EXPECT_TRUE(present.contains(QByteArray("\r\nEnde,") + c.savedAs + "\r\n")) << present.first(120).toStdString();
    // From here on the zone is no longer the one that gave the time its meaning, so the moment can
    // come right only from the offset in the file.
    const LocalZone elsewhere("Asia/Tokyo");
    const auto again = Opened(present);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Measurement.Ended, c.moment) << "the present form names its moment in any zone";
}

// The same clock time is skipped in one zone and ordinary in another: 02:30 on 29 March is missing
// in Berlin, but in New York it is four hours behind UTC and so 06:30 UTC. In the skipped hour the
// offset from before the change applies, so 02:30 at +01:00 is 01:30 UTC. Berlin in 1850 is 53:28
// ahead, so 10:00:00 is 09:06:32 UTC, and the offset is written with its seconds.
INSTANTIATE_TEST_SUITE_P(
    Zones, MeasurementCsvFirstFormEnd,
    testing::Values(
        FirstFormEndCase{"Berlin", "Europe/Berlin", "2026-12-15 10:42:07", Utc({2026, 12, 15}, {9, 42, 7}),
                         "2026-12-15 10:42:07+01:00"},
        // The clocks skip from 02:00 to 03:00: the time counts as the hour before it, put forward.
        FirstFormEndCase{"BerlinInTheSkippedHour", "Europe/Berlin", "2026-03-29 02:30:00",
                         Utc({2026, 3, 29}, {1, 30, 0}), "2026-03-29 02:30:00+01:00"},
        // The clocks pass 02:30 twice: the first.
        FirstFormEndCase{"BerlinAtATimeTheClocksPassTwice", "Europe/Berlin", "2026-10-25 02:30:00",
                         Utc({2026, 10, 25}, {0, 30, 0}), "2026-10-25 02:30:00+02:00"},
        FirstFormEndCase{"NewYorkInItsSkippedHour", "America/New_York", "2026-03-08 02:30:00",
                         Utc({2026, 3, 8}, {7, 30, 0}), "2026-03-08 02:30:00-05:00"},
        FirstFormEndCase{"NewYorkOnBerlinsSkippedHour", "America/New_York", "2026-03-29 02:30:00",
                         Utc({2026, 3, 29}, {6, 30, 0}), "2026-03-29 02:30:00-04:00"},
        FirstFormEndCase{"Utc", "UTC", "2026-03-29 02:30:00", Utc({2026, 3, 29}, {2, 30, 0}),
                         "2026-03-29 02:30:00+00:00"},
        FirstFormEndCase{"Kathmandu", "Asia/Kathmandu", "2026-12-15 10:42:07", Utc({2026, 12, 15}, {4, 57, 7}),
                         "2026-12-15 10:42:07+05:45"},
        // Before time zones, Berlin kept its own mean time.
        FirstFormEndCase{"BerlinBeforeTimeZones", "Europe/Berlin", "1850-01-01 10:00:00",
                         Utc({1850, 1, 1}, {9, 6, 32}), "1850-01-01 10:00:00+00:53:28"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count in a measurement of a kind and channel: kept by some workflow, or refused.
struct CountCase {
    const char* name;
    TMeasurementKind kind;
    TChannel channel;
    // The count as it stands in the sample and in the file, not the byte the device sent: a noise
    // byte of 84 is 252 here.
    std::int32_t count;
    bool kept;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

// A measurement of the kind and channel whose counts are all kept, the third
// of them this count.
TMeasurement MeasurementWithCount(TMeasurementKind kind, TChannel channel, std::int32_t count)
{
    const bool stored = kind == TMeasurementKind::Stored;
    TMeasurement measurement = Measurement(kind, channel, stored ? 7500 : 1000);
    // A stored measurement has to be complete or it is refused for its number of rows, before the
    // count under test could decide. A recording may stop early, so three samples will do, just
    // enough to have a third.
    const int samples = stored ? LoggerReadings : 3;
    const std::uint32_t stepMs = stored ? 125 : 20;
    // The optional is used without a test, so 1 has to give a count for the kinds and channels in
    // the table. Going through KeptCount keeps the other rows acceptable on channels that do not
    // keep a plain 1.
    for (int k = 0; k < samples; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(k) * stepMs, *KeptCount(kind, channel, 1)});
    measurement.Samples[2].Count = count;
    return measurement;
}

class MeasurementCsvCount : public testing::TestWithParam<std::tuple<TCsvForm, CountCase>> {};

TEST_P(MeasurementCsvCount, IsReadWhereAWorkflowKeepsItAndRefusedElsewhere)
{
    const auto& [form, c] = GetParam();
    const TMeasurement measurement = MeasurementWithCount(c.kind, c.channel, c.count);
    // Calls the reader directly and not through Opened, which would count a refusal as a failed
    // test.
    const auto read = ReadMeasurementCsv(MeasurementCsv(measurement, form.Sign, form.Language));
    if (c.kept) {
        const auto* accepted = std::get_if<TCsvMeasurement>(&read);
        ASSERT_NE(accepted, nullptr) << std::get<TCsvFault>(read).Reason.toStdString();
        EXPECT_EQ(accepted->Measurement, measurement);
        return;
    }
    const auto* fault = std::get_if<TCsvFault>(&read);
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->Line, 9);
    // The space after the number is part of the search, so that a count is not found as the
    // beginning of a longer one: 25 would otherwise match a message about 255.
    EXPECT_TRUE(fault->Reason.contains(QStringLiteral("Rohwert %1 ").arg(c.count))) << fault->Reason.toStdString();
}

constexpr auto Stored = TMeasurementKind::Stored;
constexpr auto Recorded = TMeasurementKind::Recorded;

// Noise is kept as three times the byte, cut off at 255. So 252 = 3 * 84 is taken, 100 and 254 are
// not multiples of 3 and are refused, and a stored noise reading without a reply is -3 where other
// channels have -1. A recording keeps no such reading at all. On the input channel a recording has
// 1 or 249, while a stored measurement holds the byte as it came, so 0 and 100 pass there.
INSTANTIATE_TEST_SUITE_P(
    Counts, MeasurementCsvCount,
    testing::Combine(
        BothLanguagesAndSigns,
        testing::Values(
            // A temperature recorded as -1 once opened as -57.79 °C.
            CountCase{"NoReplyInARecording", Recorded, chTemperature, -1, false},
            CountCase{"NoiseNoReplyInARecording", Recorded, chNoise, -3, false},
            CountCase{"NoReplyOfAStoredReading", Stored, chTemperature, -1, true},
            CountCase{"NoiseNoReplyOfAStoredReading", Stored, chNoise, -3, true},
            CountCase{"NoReplyOfNoiseAsOtherChannelsHaveIt", Stored, chNoise, -1, false},
            CountCase{"NoReplyOfNoiseOnAnotherChannel", Stored, chTemperature, -3, false},
            CountCase{"BelowNoReply", Stored, chVoltage, -2, false},
            CountCase{"FarBelowNoReply", Stored, chLight, -4, false},
            CountCase{"LargestByte", Recorded, chTemperature, 255, true},
            CountCase{"ZeroRecorded", Recorded, chResistance, 0, true},
            CountCase{"AboveAByte", Stored, chLight, 256, false},
            CountCase{"NoiseTripled", Stored, chNoise, 252, true},
            CountCase{"NoiseCappedAtAByte", Recorded, chNoise, 255, true},
            CountCase{"NoiseNotTripled", Stored, chNoise, 100, false},
            CountCase{"NoiseNotTripledBelowTheCap", Recorded, chNoise, 254, false},
            CountCase{"NoiseOfNothing", Recorded, chNoise, 0, true},
            CountCase{"InputHighRecorded", Recorded, chInput, 1, true},
            CountCase{"InputLowRecorded", Recorded, chInput, 249, true},
            CountCase{"InputAsItsByteRecorded", Recorded, chInput, 0, false},
            CountCase{"InputOtherRecorded", Recorded, chInput, 100, false},
            CountCase{"InputAsItsByteStored", Stored, chInput, 0, true},
            CountCase{"InputAnyByteStored", Stored, chInput, 100, true},
            CountCase{"BatteryNoReplyStored", Stored, chBattery, -1, true})),
    [](const auto& info) { return FormName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// Good files to spoil. The stored one has its rows on lines 7 to 67, and a
// count of -1 on line 10; the recording's rows are on lines 7 to 56.
QByteArray StoredFile(TDecimalSign sign = TDecimalSign::Point)
{
    // Names no language, so the labels are German as long as no translation is set, and the edits
    // in the table search for German words. The sign can be chosen for the cases about quoted
    // numbers.
    return MeasurementCsv(StoredMeasurement(), sign);
}

QByteArray RecordingFile()
{
    return MeasurementCsv(Recording(), TDecimalSign::Point);
}


// Steps from line feed to line feed and cuts just after the last one, so the lines keep their
// endings and a count of 0 gives an empty array. The file must have at least `count` line feeds:
// when none is left, indexOf returns -1 and the search starts again at the front.
QByteArray FirstLines(const QByteArray& file, int count)
{
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = file.indexOf('\n', end) + 1;
    return file.first(end);
}

// Restarts on line 4: 1.000,2.500; the duration on line 5: 3.5.
QByteArray RestartsFile()
{
    return MeasurementCsv(RecordingWithRestarts(), TDecimalSign::Point);
}

// The file with a line put in before its line `number`.
QByteArray Inserted(const QByteArray& file, int number, const QByteArray& line)
{
    // Lines count from 1, so the size of the lines before `number` is the place where it begins.
    // The new line has to bring its own CR LF, and the lines behind it move down by one.
    const qsizetype at = FirstLines(file, number - 1).size();
    return file.first(at) + line + file.sliced(at);
}

// The file with the first `from` in its line `number` replaced by `to`.
QByteArray Edited(const QByteArray& file, int number, const QByteArray& from, const QByteArray& to)
{
    const qsizetype start = FirstLines(file, number - 1).size();
    const qsizetype end = FirstLines(file, number).size();
    // Takes in the line's CR LF, so an edit can also reach the end of a line, as the cases with
    // one field too many and with an open quote do.
    QByteArray line = file.sliced(start, end - start);
    const qsizetype at = line.indexOf(from);
    // Guards against an edit that finds nothing, for example after a change of the file's wording:
    // the file would stay good, and the case would seem to show that the reader missed the fault.
    EXPECT_GE(at, 0) << line.toStdString();
    // Replaces by position, so just the first occurrence changes; replacing by value would change
    // all of them in the line.
    return file.first(start) + line.replace(at, from.size(), to) + file.sliced(end);
}

// The file with field `index` of its line `number` set to `to`; for files
// with a decimal point, whose fields hold no comma.
QByteArray WithField(const QByteArray& file, int number, int index, const QByteArray& to)
{
    // Drops the CR LF before splitting, so that it does not stick to the last field and get lost
    // when that field is set.
    const QByteArray line = FirstLines(file, number).sliced(FirstLines(file, number - 1).size()).chopped(2);
    QList<QByteArray> fields = line.split(',');
    fields[index] = to;
    // Hands over the whole line as the text to replace. The match is then at the start of the
    // line, and an equal text in another field cannot be hit by mistake.
    return Edited(file, number, line, fields.join(','));
}

struct BadFile {
    const char* name;
    // A function rather than bytes, so that the file is made while the test runs and a failed
    // check in Edited counts against the right case.
    std::function<QByteArray()> bytes;
    // Counts from 1. A fault of the file as a whole, such as its size, has 0, and a file that
    // stops too early has the line that should have come next.
    int line;
    QString reason; // a word of it
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class MeasurementCsvRefusal : public testing::TestWithParam<BadFile> {};

// The part of the reason is compared as well as the line, because a file spoiled in one place
// could be refused on the right line for another reason.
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
        BadFile{"TwoByteOrderMarks", [] { return "\xEF\xBB\xBF" + StoredFile(); }, 1, "„Kavto Eins“"},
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
        BadFile{"WrongLabel", [] { return Edited(StoredFile(), 2, "Art", "Typ"); }, 2,
                "erwartet „Art“ oder „Kind“, gefunden „Typ“"},
        BadFile{"UnknownKind", [] { return WithField(StoredFile(), 2, 1, "Messung"); }, 2, "unbekannte Art"},
        // One language throughout: the label of the second line sets it.
        BadFile{"KindOfTheOtherLanguage", [] { return WithField(StoredFile(), 2, 1, "Stored measurement"); }, 2,
                "unbekannte Art"},
        BadFile{"LabelOfTheOtherLanguage", [] { return Edited(StoredFile(), 3, "Kanal", "Channel"); }, 3,
                "„Kanal“"},
        BadFile{"ChannelOfTheOtherLanguage", [] { return WithField(StoredFile(), 3, 1, "Temperature"); }, 3,
                "unbekannter Kanal"},
        BadFile{"HeaderOfTheOtherLanguage",
                [] { return Edited(StoredFile(), 6, "Zeit (s),Rohwert", "Time (s),Raw count"); }, 6,
                "anders geschrieben"},
        BadFile{"UnknownChannel", [] { return WithField(StoredFile(), 3, 1, "Druck"); }, 3, "unbekannter Kanal"},
        // 10 s is a recorder duration; the stored list has 7.5 s for its entry of 10000 ms.
        BadFile{"StoredDurationOfTheRecorder", [] { return WithField(StoredFile(), 4, 1, "10"); }, 4,
                "keine Dauer der Liste"},
        BadFile{"RecorderDurationOfStored", [] { return WithField(RecordingFile(), 4, 1, "45"); }, 4,
                "keine Dauer der Liste"},
        BadFile{"DurationNotANumber", [] { return WithField(StoredFile(), 4, 1, "lang"); }, 4, "keine Zahl"},
        BadFile{"EndNotATime", [] { return WithField(StoredFile(), 5, 1, "gestern"); }, 5, "Zeitpunkt"},
        BadFile{"EndWithoutSeconds", [] { return Edited(StoredFile(), 5, "10:42:07", "10:42"); }, 5, "Zeitpunkt"},
        BadFile{"EndWithAT", [] { return Edited(StoredFile(), 5, "15 10", "15T10"); }, 5, "Zeitpunkt"},
        BadFile{"EndAtHour24", [] { return Edited(StoredFile(), 5, "10:42:07", "24:00:00"); }, 5, "Zeitpunkt"},
        BadFile{"EndOnTheThirtiethOfFebruary", [] { return Edited(StoredFile(), 5, "2026-12-15", "2026-02-30"); }, 5,
                "Zeitpunkt"},
        BadFile{"OffsetOfOneDigit", [] { return Edited(StoredFile(), 5, "+01:00", "+1:00"); }, 5, "Zeitpunkt"},
        BadFile{"OffsetWithoutColon", [] { return Edited(StoredFile(), 5, "+01:00", "+0100"); }, 5, "Zeitpunkt"},
        BadFile{"OffsetZ", [] { return Edited(StoredFile(), 5, "+01:00", "Z"); }, 5, "Zeitpunkt"},
        BadFile{"OffsetMinusZero", [] { return Edited(StoredFile(), 5, "+01:00", "-00:00"); }, 5, "anders geschrieben"},
        BadFile{"OffsetOfSeventyMinutes", [] { return Edited(StoredFile(), 5, "+01:00", "+00:70"); }, 5,
                "erwartet „Ende,2026-12-15 10:42:07+01:10“"},
        BadFile{"OffsetWithSecondsOfNone", [] { return Edited(StoredFile(), 5, "+01:00", "+01:00:00"); }, 5,
                "anders geschrieben"},
        BadFile{"HeaderOfAnotherChannel", [] { return Edited(StoredFile(), 6, "Temperatur (", "Licht ("); }, 6,
                "erwartet „Zeit (s),Rohwert,Temperatur (°C)“"},
        BadFile{"TooManyFields", [] { return Edited(StoredFile(), 7, "\r\n", ",0\r\n"); }, 7, "3 Felder erwartet"},
        BadFile{"TimeNotANumber", [] { return WithField(StoredFile(), 7, 0, "null"); }, 7, "keine Zahl"},
        BadFile{"TimeNaN", [] { return WithField(StoredFile(), 8, 0, "nan"); }, 8, "keine Zahl"},
        BadFile{"TimeInfinite", [] { return WithField(StoredFile(), 8, 0, "inf"); }, 8, "keine Zahl"},
        BadFile{"TimeWithTwoDecimals", [] { return WithField(StoredFile(), 8, 0, "0.13"); }, 8, "Nachkommastellen"},
        BadFile{"StoredTimeOffTheInterval", [] { return WithField(StoredFile(), 8, 0, "0.130"); }, 8, "Takt"},
        BadFile{"RecordingNotFromZero", [] { return WithField(RecordingFile(), 7, 0, "0.001"); }, 7,
                "ersten Messpunkts"},
        BadFile{"RecordingTimeGoesBack", [] { return WithField(RecordingFile(), 9, 0, "0.010"); }, 9, "zurück"},
        BadFile{"RecordingTimeAtItsEnd", [] { return WithField(RecordingFile(), 56, 0, "1.000"); }, 56, "Ende"},
        BadFile{"CountNoWorkflowKeeps", [] { return WithField(RecordingFile(), 7, 1, "-1"); }, 7,
                "einen Rohwert -1 gibt es bei „Zeitschreiber“ auf dem Kanal „Licht“ nicht"},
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
        BadFile{"NeedlessQuotes", [] { return WithField(StoredFile(), 8, 0, "\"0.125\""); }, 8, "anders geschrieben"},
        BadFile{"RestartsOfAStoredMeasurement",
                [] { return Inserted(StoredFile(), 4, "Neustarts (s),1.000\r\n"); }, 4, "nur beim „Zeitschreiber“"},
        BadFile{"RestartsLineWithoutRestarts", [] { return Edited(RestartsFile(), 4, ",1.000,2.500", ""); }, 4,
                "mindestens 2 Felder"},
        BadFile{"RestartsAfterTheDuration",
                [] { return Inserted(RecordingFile(), 5, "Neustarts (s),1.000\r\n"); }, 5, "„Ende“"},
        BadFile{"RestartsOfTheOtherLanguage", [] { return Edited(RestartsFile(), 4, "Neustarts", "Restarts"); }, 4,
                "2 Felder erwartet"},
        BadFile{"RestartsFalling", [] { return Edited(RestartsFile(), 4, "1.000,2.500", "2.500,1.000"); }, 4,
                "steigen nicht: „1.000“ nach 2.500"},
        BadFile{"RestartsTwice", [] { return Edited(RestartsFile(), 4, "1.000,2.500", "1.000,1.000,2.500"); }, 4,
                "steigen nicht"},
        BadFile{"RestartAtTheFirstSample", [] { return Edited(RestartsFile(), 4, "1.000,", "0.000,"); }, 4,
                "steigen nicht: „0.000“ nach 0.000"},
        BadFile{"RestartWithTwoDecimals", [] { return Edited(RestartsFile(), 4, "1.000,", "1.00,"); }, 4,
                "Nachkommastellen"},
        BadFile{"RestartBeyondAnyDuration", [] { return Edited(RestartsFile(), 4, "2.500", "9999999.999"); }, 4,
                "jenseits"},
        BadFile{"RestartsWithCommasInAFileWithPoints",
                [] { return Edited(RestartsFile(), 4, "1.000,2.500", "\"1,000\",\"2,500\""); }, 5,
                "Dezimalpunkt"},
        // 3.5 s is the last restart at 2.5 s and the 1 s row.
        BadFile{"DurationOfTheRowAlone", [] { return WithField(RestartsFile(), 5, 1, "1"); }, 5,
                "nicht der letzte Neustart bei 2.500 s"},
        BadFile{"DurationOffTheList", [] { return WithField(RestartsFile(), 5, 1, "3.6"); }, 5,
                "nicht der letzte Neustart bei 2.500 s"},
        BadFile{"RestartBetweenSamples", [] { return Edited(RestartsFile(), 4, "1.000,", "0.990,"); }, 58,
                "kein Messpunkt zum Neustart bei 0.990 s"},
        BadFile{"RestartAfterTheLastSample",
                [] { return WithField(Edited(RestartsFile(), 4, "2.500", "2.500,2.600"), 5, 1, "3.6"); }, 81,
                "kein Messpunkt zum Neustart bei 2.600 s"},
        BadFile{"PartBeyondItsCapacity", [] { return Inserted(RestartsFile(), 58, "0.990,0,0.000\r\n"); }, 58,
                "mehr als die 50 Messpunkte von 1 s im Teil ab 0.000 s"},
        BadFile{"PartTooLong", [] { return WithField(RestartsFile(), 77, 0, "2.000"); }, 77,
                "Ende des Teils, der bei 1.000 s beginnt und 1 s dauert"},
        BadFile{"LastPartAtTheEnd", [] { return WithField(RestartsFile(), 80, 0, "3.500"); }, 80,
                "nicht vor dem Ende bei 3.5 s"},
        BadFile{"RestartsCutBeforeTheRows", [] { return FirstLines(RestartsFile(), 6); }, 7,
                "vor den Messpunkten"}),
    [](const auto& info) { return std::string(info.param.name); });

class MeasurementFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // Serves two parameterized suites, which add their parameter through WithParamInterface, since
    // TestWithParam would bring in a second testing::Test.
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
    // Puts a stored measurement there while the failing saves write a recording, so that a save
    // that got through even in part would change the bytes.
    ASSERT_EQ(SaveMeasurementFile(StoredMeasurement(), path), std::nullopt);
    const QByteArray old = FileBytes(path);

    // The failure is over when this returns, since its guard is local to the function; the
    // comparisons below then see the folder as it normally is.
    EXPECT_EQ(GetParam().save(dir.path(), path), GetParam().reason);
    EXPECT_EQ(FileBytes(path), old);
    // Looks at hidden files as well, so that a temporary file left behind by the broken-off save
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Messung.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MeasurementFileFailingSave,
    testing::Values(FailingSave{"ReadOnlyFolder",
                                [](const QString& folder, const QString& path) {
                                    // Lives until the save has given its result, because locals
                                    // are destroyed after the return value is made. As an unnamed
                                    // temporary it would be gone before the save began.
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
    // Checked before the text is taken out, since get on the other alternative would throw and
    // hide the fact that the file was accepted.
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
                        // Closed by its destructor at the end of the function, so the size is in
                        // place before the file is opened for reading.
                        QFile file(path);
                        // The cast comes before the shift: 1 as a plain int is too narrow to be
                        // shifted by 40 bits. The size is one tebibyte, yet a sparse file takes up
                        // next to no space on the disk.
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 40))
                            << file.errorString().toStdString();
                    },
                    "„Messung.csv“ ist keine Messung von Kavto Eins: größer als 1 MiB"},
        RefusedOpen{"AnotherCsv", [](const QString& path) {
                        QFile file(path);
                        // The text may still be in the QFile's buffer here and reaches the disk
                        // when the object closes at the end of the function, before the test opens
                        // the path.
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Name,Wert\r\n") > 0);
                    },
                    "„Messung.csv“ ist keine Messung von Kavto Eins: Zeile 1: "
                    "erwartet „Kavto Eins“, gefunden „Name,Wert“"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementFileName, NamesKindChannelAndEndToTheMinute)
{
    // The time comes from the end at its own offset, so 10-42 does not change with the zone of the
    // test run. The seconds are dropped, and a hyphen stands for the colon, which some file
    // systems do not allow in a name.
    EXPECT_EQ(SuggestedFileName(Recording()), "Zeitschreiber Licht 2026-12-15 10-42.csv");
    EXPECT_EQ(SuggestedFileName(StoredMeasurement()), "Messen Temperatur 2026-12-15 10-42.csv");
}

} // namespace
