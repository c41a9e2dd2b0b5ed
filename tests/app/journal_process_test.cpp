// A window ended by SIGKILL, as a crash or a power cut ends it, loses no more
// than its journal's last flush: the next start offers every older reading.
// The suite runs its own case once more as the window to kill, on the device
// model in-process, in the state folder of the case that kills it; that
// window tells each reading on stdout as it keeps it.
#include "AwaitCondition.h"
#include "DeviceProtocol.h"
#include "EventLoop.h"
#include "JournalStore.h"
#include "LoggerSchedule.h"
#include "MeasurementFile.h"
#include "ModelLinkLine.h"
#include "RecorderSchedule.h"
#include "WindowDriver.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Set only for the window to kill: the state folder its journals go to.
constexpr auto kKilledStateVariable = "KAVTO_TEST_KILLED_STATE";
// How the killed window tells a reading it kept: "reading <ms> <count>".
constexpr char kReadingTag[] = "reading ";

// A loaded 2-core machine under the sanitizers may keep the writer's thread
// from a core, or the reading's line from this process, that long.
constexpr std::chrono::milliseconds kLoadedMachineMargin{1000};
// A reading told this long ago is on disk: it waited at most one round of
// the journal's writer (JournalFlushEvery) for the next, whose write and sync
// end within another.
constexpr std::chrono::milliseconds kJournaledWithin = 2 * JournalFlushEvery + kLoadedMachineMargin;

void TellReadings(const std::vector<TSample>& samples, std::size_t& told)
{
    for (; told < samples.size(); ++told)
        std::printf("%s%u %d\n", kReadingTag, samples[told].TimeMs, samples[told].Count);
    std::fflush(stdout);
}

// The killed window's last turns: it goes on until the kill, and ends by
// itself only if nobody kills it.
void AwaitTheKill() { ProcessEventsUntil([] { return false; }, kHangGuardMs); }

// A recording of " 60 Sekunden", far longer than the case: each reading is
// told right after the tick that kept it.
void Record(TWindowDriver& form, ModelLinkLine&)
{
    form.ShowTab("TabSheet4");
    form.Choose("timeyt", *RecorderDurationIndex(60'000));
    std::size_t told = 0;
    QObject::connect(&form.Timer(TTicker::RecorderTick), &QTimer::timeout, [&] {
        TellReadings(form.Window().Recorder().Measurement().Samples, told);
    });
    form.Click("ytstart");
    ASSERT_TRUE(form.Window().Recorder().Running());
    AwaitTheKill();
}

// A stored measurement taken to its end on the line's clock, read out by
// itself as it ends, and told.
void ReadOut(TWindowDriver& form, ModelLinkLine& line)
{
    form.ShowTab("TabSheet3");
    form.Tick("CheckBox1", true);
    form.Click("Button9");
    ASSERT_EQ(form.Status(), "Messung läuft ...");
    line.WaitMs(static_cast<std::uint32_t>(LoggerIntervalCount(form.List("ComboBox1").currentIndex()).DurationMs()) + 1000);
    ASSERT_TRUE(ProcessEventsUntil([&form] { return form.Status() == "Messung ausgelesen."; }, kHangGuardMs))
        << form.Status().toStdString();
    std::size_t told = 0;
    TellReadings(form.Window().StoredMeasurement().Measurement().Samples, told);
    AwaitTheKill();
}

struct TKillCase {
    const char* Name;
    // What the killed window measures and tells.
    void (*Measure)(TWindowDriver&, ModelLinkLine&);
    // The tab whose run it is.
    const char* Tab;
    // The kill comes once this many readings were told kJournaledWithin ago.
    std::size_t KillAfter;
    // Readings the window may have kept and journaled without having told
    // them yet: a recording's last tick tells its reading only after keeping it.
    std::size_t UntoldAtMost;
};

void PrintTo(const TKillCase& c, std::ostream* out) { *out << c.Name; }

struct TToldReading {
    TSample Reading;
    TClock::time_point Arrived;
};

// The case run again as a process of its own, which measures and tells.
class TKilledWindow {
public:
    explicit TKilledWindow(const QString& stateFolder)
    {
        const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKilledStateVariable), stateFolder);
        process_.setProcessEnvironment(environment);
        // Its failures show beside the case's.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=%1.%2").arg(info.test_suite_name(), info.name())});
    }

    // Reads what it told until the condition holds; false once it ended or the patience is spent.
    template <typename Condition>
    bool Await(Condition condition)
    {
        return ProcessEventsUntil([&] {
            ReadTold(TClock::now());
            return condition() || process_.state() == QProcess::NotRunning;
        }, kProcessPatienceMs) && process_.state() != QProcess::NotRunning;
    }

    // Gone at once, and what it told before counted too.
    TClock::time_point Kill()
    {
        const TClock::time_point killed = TClock::now();
        EXPECT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGKILL), 0);
        EXPECT_TRUE(process_.waitForFinished(kProcessPatienceMs));
        EXPECT_EQ(process_.exitStatus(), QProcess::CrashExit);
        ReadTold(TClock::time_point::max());
        return killed;
    }

    const std::vector<TToldReading>& Told() const { return told_; }
    const QByteArray& Output() const { return output_; }

private:
    void ReadTold(TClock::time_point arrived)
    {
        // A line cut off by the kill was never told.
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine();
            output_ += line;
            if (!line.startsWith(kReadingTag))
                continue;
            const QList<QByteArray> fields = line.mid(sizeof kReadingTag - 1).trimmed().split(' ');
            ASSERT_EQ(fields.size(), 2) << line.constData();
            told_.push_back({{fields[0].toUInt(), fields[1].toInt()}, arrived});
        }
    }

    QProcess process_;
    std::vector<TToldReading> told_;
    QByteArray output_;
};

// A window of this process in the same state folder, on a device of its own:
// the offer taken back, and the run as the tab shows it, through a saved file.
std::optional<TMeasurement> Recovered(const TKillCase& c, const QString& savePath)
{
    DeviceModel device{5};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TWindowDriver form;
    form.Show();
    form.AwaitJournalScan();
    auto* offer = form.Window().findChild<QMessageBox*>("Wiederherstellen");
    if (!offer) {
        ADD_FAILURE() << "no offer";
        return std::nullopt;
    }
    EXPECT_EQ(offer->informativeText().count(u'\n'), 0) << "one run: " << offer->informativeText().toStdString();
    const QList<QAbstractButton*> buttons = offer->buttons();
    const auto recover = std::find_if(buttons.begin(), buttons.end(),
                                      [](const QAbstractButton* button) { return button->text() == "&Wiederherstellen"; });
    if (recover == buttons.end()) {
        ADD_FAILURE() << "no button to take the runs back";
        return std::nullopt;
    }
    (*recover)->click();
    form.ShowTab(c.Tab);
    form.FileDialogs().ChooseSaveFile = [&](QWidget*, const QString&, const QString&) { return savePath; };
    form.Click("Speichernunter1");
    std::variant<TCsvMeasurement, QString> opened = OpenMeasurementFile(savePath);
    if (const QString* error = std::get_if<QString>(&opened)) {
        ADD_FAILURE() << error->toStdString();
        return std::nullopt;
    }
    TMeasurement measurement = std::get<TCsvMeasurement>(std::move(opened)).Measurement;
    // The offer counted what came back.
    const QString count = QLocale().toString(static_cast<qulonglong>(measurement.Samples.size()));
    EXPECT_TRUE(offer->informativeText().contains(QStringLiteral(", %1 Messpunkte").arg(count)))
        << offer->informativeText().toStdString();
    return measurement;
}

// The case as the process to kill: the window measures and tells until the end.
void BeTheWindowToKill(const TKillCase& c)
{
    qputenv("XDG_STATE_HOME", qgetenv(kKilledStateVariable));
    DeviceModel device{5};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TWindowDriver form{TWindowDriver::TTicks::Timers};
    form.Show();
    c.Measure(form, line);
}

class JournalProcess : public testing::TestWithParam<TKillCase> {};

TEST_P(JournalProcess, TheNextStartOffersEveryReadingOlderThanTheLastFlush)
{
    const TKillCase& c = GetParam();
    if (qEnvironmentVariableIsSet(kKilledStateVariable)) {
        BeTheWindowToKill(c);
        return;
    }

    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    TKilledWindow window(qEnvironmentVariable("XDG_STATE_HOME"));
    const auto journaledEnough = [&] {
        const std::vector<TToldReading>& told = window.Told();
        return told.size() >= c.KillAfter && TClock::now() - told[c.KillAfter - 1].Arrived > kJournaledWithin;
    };
    ASSERT_TRUE(window.Await(journaledEnough)) << window.Output().constData();
    const TClock::time_point killed = window.Kill();
    const std::vector<TToldReading>& told = window.Told();
    const auto firstUnsure = std::find_if(told.begin(), told.end(), [&](const TToldReading& reading) {
        return killed - reading.Arrived <= kJournaledWithin;
    });
    const auto mustHave = static_cast<std::size_t>(firstUnsure - told.begin());

    const std::optional<TMeasurement> recovered = Recovered(c, saved.filePath("recovered.csv"));
    ASSERT_TRUE(recovered);
    const std::vector<TSample>& samples = recovered->Samples;
    ASSERT_GE(samples.size(), mustHave) << "every reading told more than " << kJournaledWithin.count()
                                        << " ms before the kill";
    ASSERT_LE(samples.size(), told.size() + c.UntoldAtMost) << "readings never told, of " << told.size();
    for (std::size_t at = 0; at < std::min(samples.size(), told.size()); ++at)
        ASSERT_EQ(samples[at], told[at].Reading) << "reading " << at;
    if (samples.size() > told.size()) {
        EXPECT_GT(samples.back().TimeMs, told.back().Reading.TimeMs) << "kept last, after those told";
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, JournalProcess,
                         testing::Values(TKillCase{"Recording", &Record, "TabSheet4", 10, 1},
                                         TKillCase{"ReadOut", &ReadOut, "TabSheet3", LoggerReadings, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
