/*
 * Drives the main window through its tab pages and checks what a page change alters and what it
 * leaves running. One test walks a table of switches, spoiling the status text and title before
 * each so that the handler's own writes show. The other uses real timers and a scripted device to
 * check that direct polling starts with a full interval, while an awaited measurement and a
 * recording survive page changes.
 */
#include "ApplicationTitle.h"
#include "DeviceProtocol.h"
#include "WindowDriver.h"
#include "MessageBoxAnswer.h"
#include "ScriptedLine.h"
#include "StatusBar.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <map>

namespace {

struct TabCase {
    int index;
    const char* status;
    bool polling;
};

TEST(TabSwitch, SetsStatusTextPollTimerAndResetsTheTitle)
{
    TWindowDriver form;
    form.Show();
    // Neighbouring rows differ because QTabWidget signals only a changed index; the last step, 1
    // to 0, checks that polling stops.
    const TabCase cases[] = {
        {1, "", true}, {2, "Externe Messung", false}, {3, "Online Messung", false},
        {1, "", true}, {0, "", false},
    };
    for (const TabCase& tab : cases) {
        SCOPED_TRACE(tab.index);
        // Without this marker, an expected empty status could pass with nothing written.
        form.StatusBar().SetSimpleText("vorher");
        SetApplicationTitle("Kavto Eins 123");
        form.Find<QTabWidget>("PageControl1").setCurrentIndex(tab.index);
        EXPECT_EQ(form.Status(), tab.status);
        EXPECT_EQ(form.Window().DirectMode().Polling(), tab.polling);
        EXPECT_EQ(ApplicationTitle(), "Kavto Eins");
        EXPECT_EQ(form.Window().windowTitle(), "Kavto Eins");
    }
}

TEST(TabSwitch, PollingStartsOneSecondAfterTheFirstSwitchAndOtherTimersRunOn)
{
    // A device that answers a ping as ready and nothing else.
    const std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line(AnswerFrom(replies));
    // Declared before the form, so both outlive it on destruction.
    ComLineInUse inUse{line};
    // The program's own timers: the first poll is a whole interval after the switch.
    TWindowDriver form(TWindowDriver::TTicks::Timers);
    form.Show();
    form.ShowTab("TabSheet3");
    form.Click("Button9"); // a stored measurement, awaited
    ASSERT_TRUE(form.Window().StoredMeasurement().Running());

    form.ShowTab("TabSheet2");
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 1000);
    EXPECT_TRUE(form.Window().DirectMode().Polling());
    // More than 900 of 1000 ms left means the countdown has only just begun.
    EXPECT_GT(form.Timer(TTicker::DirectPoll).remainingTime(), 900);
    form.ShowTab("TabSheet1");
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_EQ(form.Window().StoredMeasurement().WatchIntervalMs(), 500);

    // A recording breaks the awaited measurement off, once the user agrees.
    form.ShowTab("TabSheet4");
    QString question;
    // Set up before the click, which raises the question.
    AnswerMessageBox(question, QMessageBox::Yes);
    form.Click("ytstart");
    ASSERT_TRUE(form.Window().Recorder().Running());
    form.ShowTab("TabSheet2");
    form.ShowTab("TabSheet1");
    EXPECT_TRUE(form.Window().Recorder().Running());
}

} // namespace
