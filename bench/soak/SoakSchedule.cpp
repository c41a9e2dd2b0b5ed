#include "SoakSchedule.h"

#include "Channels.h"
#include "Kavto.h"
#include "StatusBar.h"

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

} // namespace

SoakSchedule::SoakSchedule(TForm1& form, std::int64_t lengthMs)
    : form_(form)
    , user_(form)
    , lengthMs_(lengthMs)
{
    QObject::connect(form_.Timer1, &QTimer::timeout, [this] { ++counts_.DirectPolls; });
}

void SoakSchedule::Run()
{
    clock_.start();
    for (int round = 0; clock_.elapsed() < lengthMs_; ++round)
        Round(round);
    if (form_.yttimer->isActive())
        user_.Click(form_.ytstart);
    user_.ShowTab(form_.TabSheet1);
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
    user_.Click(form_.ytstart);
    if (!WaitInTime(6000))
        return;
    CopyAndCheck(form_.RecorderCount);
    VisitDirect(round);
    if (!WaitInTime(6000))
        return;
    CopyAndCheck(form_.RecorderCount);
    VisitDirect(round + 1);
    if (!WaitInTime(5000))
        return;
    user_.Click(form_.ytstart); // Stop: a stored measurement waits for no recording
    StoredMeasurement();
}

void SoakSchedule::VisitDirect(int radio)
{
    const std::array radios{form_.RadioButton1, form_.RadioButton2, form_.RadioButton3,
                            form_.RadioButton4, form_.RadioButton5, form_.RadioButton6};
    user_.ShowTab(form_.TabSheet2);
    user_.Click(radios[std::size_t(radio) % radios.size()]);
    ++counts_.DirectVisits;
    WindowUser::Wait(DirectVisitMs);
    user_.ShowTab(form_.TabSheet4);
}

void SoakSchedule::StoredMeasurement()
{
    user_.ShowTab(form_.TabSheet3);
    user_.Tick(form_.CheckBox1, true); // "Automatisch auslesen"
    user_.Click(form_.Button9);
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
        user_.Click(form_.Button10); // "Auslesen"
        ++counts_.StoredReadByHand;
    }
    counts_.CellsMissing += std::count(form_.LoggerValues.begin(), form_.LoggerValues.end(), -1);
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
