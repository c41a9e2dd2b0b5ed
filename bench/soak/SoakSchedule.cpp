#include "SoakSchedule.h"

#include "Channels.h"
#include "Kavto.h"
#include "Recorder.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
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

SoakSchedule::SoakSchedule(TForm1& form, std::int64_t lengthMs)
    : form_(form)
    , user_(form)
    , lengthMs_(lengthMs)
{
    directPolls_ = QObject::connect(form_.Timer1, &QTimer::timeout, [this] { ++counts_.DirectPolls; });
}

SoakSchedule::~SoakSchedule() { QObject::disconnect(directPolls_); }

void SoakSchedule::Run()
{
    clock_.start();
    for (int round = 0; clock_.elapsed() < lengthMs_; ++round)
        Round(round);
    StopRecording();
    user_.ShowTab(form_.TabSheet1);
}

void SoakSchedule::StopRecording()
{
    if (form_.yttimer->isActive())
        form_.ytstart->click();
}

bool SoakSchedule::WaitInTime(int ms)
{
    const std::int64_t left = lengthMs_ - clock_.elapsed();
    if (left <= 0)
        return false;
    WindowUser::Wait(int(std::min<std::int64_t>(ms, left)));
    return clock_.elapsed() < lengthMs_;
}

void SoakSchedule::Round(int round)
{
    user_.ShowTab(form_.TabSheet4);
    user_.ChooseRecorderDuration(round % RecorderDurationsAt20Ms);
    user_.ChooseRecorderChannel(round % int(ChannelCodes.size()));
    user_.Tick(form_.CheckBox2, round % 2 == 1);
    user_.Tick(form_.ytdauer, true);
    form_.ytstart->click();
    for (int visit = 0; visit < DirectVisitsPerRound; ++visit) {
        if (!WaitInTime(RecordingStretchMs))
            return;
        CopyAndCheck(int(form_.Recorder().Measurement().Samples.size()));
        VisitDirect(round + visit);
    }
    if (!WaitInTime(RecordingStretchMs))
        return;
    StopRecording(); // a stored measurement waits for no recording
    StoredMeasurement();
}

void SoakSchedule::VisitDirect(int radio)
{
    const std::array radios{form_.RadioButton1, form_.RadioButton2, form_.RadioButton3,
                            form_.RadioButton4, form_.RadioButton5, form_.RadioButton6};
    user_.ShowTab(form_.TabSheet2);
    radios[std::size_t(radio) % radios.size()]->click();
    ++counts_.DirectVisits;
    WindowUser::Wait(DirectVisitMs);
    user_.ShowTab(form_.TabSheet4);
}

void SoakSchedule::StoredMeasurement()
{
    user_.ShowTab(form_.TabSheet3);
    user_.Tick(form_.CheckBox1, true); // "Automatisch auslesen"
    form_.Button9->click();
    if (form_.Button9->isEnabled()) {
        ++counts_.StoredRefused;
        return;
    }
    ++counts_.StoredStarted;
    for (int waited = 0; !form_.Button9->isEnabled() && waited < StoredEndLimitMs; waited += StoredPollMs)
        WindowUser::Wait(StoredPollMs);
    if (form_.Button9->isEnabled() && form_.StatusBar1->SimpleText() == "Messung ausgelesen.") {
        ++counts_.StoredReadAtEnd;
    } else {
        form_.Button10->click(); // "Auslesen"
        ++counts_.StoredReadByHand;
    }
    const std::vector<TSample>& readings = form_.StoredMeasurement().Measurement().Samples;
    counts_.CellsMissing +=
        std::count_if(readings.begin(), readings.end(), [](const TSample& reading) { return reading.Count == -1; });
    CopyAndCheck(int(LoggerReadings));
}

void SoakSchedule::CopyAndCheck(int expectedLines)
{
    // The copy runs in the handler at once: no tick comes between the
    // expected lines and the table.
    const QString table = user_.CopyAsText();
    ++counts_.Copies;
    if (TableLines(table) != expectedLines)
        ++counts_.CopiesWrong;
}
