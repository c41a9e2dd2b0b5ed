#include "ApplicationTitle.h"
#include "Kavto.h"
#include "StatusBar.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTimer>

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
    TForm1 form;
    form.show();
    form.Timer2->start();
    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_GT(form.Timer1->remainingTime(), 900);
    form.PageControl1->setCurrentIndex(3);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer2->interval(), 500);
}

} // namespace
