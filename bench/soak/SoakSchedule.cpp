#include "SoakSchedule.h"

#include "Channels.h"
#include "WindowDriver.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// The recorder's first five durations, 1 to 20 seconds, all sample at 20 ms.
constexpr int RecorderDurationsAt20Ms = 5;
// A stored measurement of the first duration lasts 7.5 s of the device's
// time; the simulator's clock runs fast enough to end it in about a second.
constexpr int StoredEndLimitMs = 10000;
constexpr int StoredPollMs = 100;
constexpr int DirectVisitMs = 3000;
// A round: three stretches of recording, a copy and a visit to direct mode
// after each of the first two, then a stored measurement.
constexpr int RecordingStretchMs = 6000;
constexpr int DirectVisitsPerRound = 2;

} // namespace

SoakSchedule::SoakSchedule(TWindowDriver& window, std::int64_t lengthMs)
    : window_(window)
    , lengthMs_(lengthMs)
{
    directPolls_ =
        QObject::connect(&window_.Timer(TTicker::DirectPoll), &QTimer::timeout, [this] { ++counts_.DirectPolls; });
}

SoakSchedule::~SoakSchedule() { QObject::disconnect(directPolls_); }

void SoakSchedule::Run()
{
    clock_.start();
    for (int round = 0; clock_.elapsed() < lengthMs_; ++round)
        Round(round);
    StopRecording();
    window_.ShowTab("TabSheet1");
}

void SoakSchedule::StopRecording()
{
    if (window_.Window().Recorder().Running())
        window_.Click("ytstart");
}

bool SoakSchedule::WaitInTime(int ms)
{
    const std::int64_t left = lengthMs_ - clock_.elapsed();
    if (left <= 0)
        return false;
    Wait(int(std::min<std::int64_t>(ms, left)));
    return clock_.elapsed() < lengthMs_;
}

void SoakSchedule::Round(int round)
{
    window_.ShowTab("TabSheet4");
    window_.Choose("timeyt", round % RecorderDurationsAt20Ms);
    window_.Choose("ytchannel", round % int(ChannelCodes.size()));
    window_.Tick("CheckBox2", round % 2 == 1);
    window_.Tick("ytdauer", true);
    window_.Click("ytstart");
    for (int visit = 0; visit < DirectVisitsPerRound; ++visit) {
        if (!WaitInTime(RecordingStretchMs))
            return;
        CopyAndCheck(int(window_.Window().Recorder().Measurement().Samples.size()));
        VisitDirect(round + visit);
    }
    if (!WaitInTime(RecordingStretchMs))
        return;
    StopRecording(); // a stored measurement waits for no recording
    StoredMeasurement();
}

void SoakSchedule::VisitDirect(int radio)
{
    constexpr int Radios = 6;
    window_.ShowTab("TabSheet2");
    window_.Click(QStringLiteral("RadioButton%1").arg(radio % Radios + 1));
    ++counts_.DirectVisits;
    Wait(DirectVisitMs);
    window_.ShowTab("TabSheet4");
}

void SoakSchedule::StoredMeasurement()
{
    window_.ShowTab("TabSheet3");
    window_.Tick("CheckBox1", true); // "Automatisch auslesen"
    window_.Click("Button9");
    const QPushButton& start = window_.Button("Button9");
    if (start.isEnabled()) {
        ++counts_.StoredRefused;
        return;
    }
    ++counts_.StoredStarted;
    // "Start" comes back once the automatic read-out is done.
    for (int waited = 0; !start.isEnabled() && waited < StoredEndLimitMs; waited += StoredPollMs)
        Wait(StoredPollMs);
    const auto readingOut = [this] { return window_.Window().StoredMeasurement().ReadingOut(); };
    if (start.isEnabled() && window_.Status() == "Messung ausgelesen.") {
        ++counts_.StoredReadAtEnd;
    } else {
        // Not while one runs: the button would cancel it.
        if (!readingOut())
            window_.Click("Button10"); // "Auslesen"
        ++counts_.StoredReadByHand;
    }
    while (readingOut())
        Wait(StoredPollMs);
    const std::vector<TSample>& readings = window_.Window().StoredMeasurement().Measurement().Samples;
    counts_.CellsMissing +=
        std::count_if(readings.begin(), readings.end(), [](const TSample& reading) { return reading.Count == -1; });
    CopyAndCheck(int(LoggerReadings));
}

void SoakSchedule::CopyAndCheck(int expectedLines)
{
    // The copy runs in the handler at once: no tick comes between the
    // expected lines and the table.
    const QString table = window_.CopyAsText();
    ++counts_.Copies;
    if (TableLines(table) != expectedLines)
        ++counts_.CopiesWrong;
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int TableLines(const QString& table) { return int(table.count(QStringLiteral("\r\n"))); }
