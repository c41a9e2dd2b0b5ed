#include "ApplicationTitle.h"
#include "DeviceProtocol.h"
#include "Kavto.h"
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
    TForm1 form;
    form.show();
    const TabCase cases[] = {
        {1, "", true}, {2, "Externe Messung", false}, {3, "Online Messung", false},
        {1, "", true}, {0, "", false},
    };
    for (const TabCase& tab : cases) {
        SCOPED_TRACE(tab.index);
        form.StatusBar1->SetSimpleText("vorher");
        SetApplicationTitle("Kavto Eins 123");
        form.PageControl1->setCurrentIndex(tab.index);
        EXPECT_EQ(form.StatusBar1->SimpleText(), tab.status);
        EXPECT_EQ(form.Timer1->isActive(), tab.polling);
        EXPECT_EQ(ApplicationTitle(), "Kavto Eins");
        EXPECT_EQ(form.windowTitle(), "Kavto Eins");
    }
}

TEST(TabSwitch, PollingStartsOneSecondAfterTheFirstSwitchAndOtherTimersRunOn)
{
    // A device that answers a ping as ready and nothing else.
    const std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line(AnswerFrom(replies));
    ComLineInUse inUse{line};
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(2);
    form.Button9->click(); // a stored measurement, awaited
    ASSERT_TRUE(form.Timer2->isActive());

    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_GT(form.Timer1->remainingTime(), 900);
    form.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer2->interval(), 500);

    // A recording breaks the awaited measurement off, once the user agrees.
    form.PageControl1->setCurrentIndex(3);
    QString question;
    AnswerMessageBox(question, QMessageBox::Yes);
    form.ytstart->click();
    ASSERT_TRUE(form.yttimer->isActive());
    form.PageControl1->setCurrentIndex(1);
    form.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(form.yttimer->isActive());
}

} // namespace
