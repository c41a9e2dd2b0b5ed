// The notice field at the right of the status bar: one notice at a time,
// the newer replacing the older, each taking away only its own, and read
// by a screen reader like any label.
#include "EventLoop.h"
#include "StatusBar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTimer>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class NoticeField : public testing::Test {
protected:
    // Both helpers search the bar's children by object name, so the tests depend on the names
    // "Notice" and "NoticeEnd"; findChild gives null when no child of that type has the name.
    QLabel* Field() const { return bar.findChild<QLabel*>("Notice"); }
    QTimer* End() const { return bar.findChild<QTimer*>("NoticeEnd"); }

    TStatusBar bar;
};

TEST_F(NoticeField, ANewerNoticeReplacesAnOlderOneAndItsTimer)
{
    bar.SetSimpleText("Messung läuft ...");
    bar.ShowNotice(TNoticeTopic::PortChange, "COM1 wieder verbunden", 5000ms);
    ASSERT_TRUE(End()->isActive());
    // Given without a lifetime, this notice must also stop the 5000 ms timer of the one it
    // replaces, although the topics differ.
    bar.ShowNotice(TNoticeTopic::StoredMeasurement, "Falls die Messung inzwischen endete: „Auslesen“");
    EXPECT_FALSE(End()->isActive()) << "the return's timer must not clear the hint";
    EXPECT_EQ(bar.Notice(), "Falls die Messung inzwischen endete: „Auslesen“");
    EXPECT_EQ(bar.SimpleText(), "Messung läuft ...") << "beside the text, not over it";
}

TEST_F(NoticeField, EachTopicTakesAwayOnlyItsOwnNotice)
{
    bar.ShowNotice(TNoticeTopic::PortChoice, "COM2: von einem anderen Programm benutzt");
    // Clearing under a topic other than the shown notice's must change neither its text nor its
    // visibility.
    bar.ClearNotice(TNoticeTopic::StoredMeasurement);
    bar.ClearNotice(TNoticeTopic::PortChange);
    EXPECT_EQ(bar.Notice(), "COM2: von einem anderen Programm benutzt");
    // The bar is never shown in this test, so isVisible() would be false either way; isVisibleTo
    // asks whether the field would appear along with the bar.
    EXPECT_TRUE(Field()->isVisibleTo(&bar));
    bar.ClearNotice(TNoticeTopic::PortChoice);
    EXPECT_EQ(bar.Notice(), "");
    EXPECT_FALSE(Field()->isVisibleTo(&bar));
}

TEST_F(NoticeField, ANoticeWithALifetimeGoesByItself)
{
    // Without this, the isVisible() check at the end would pass even if the field were never
    // hidden.
    bar.show();
    bar.ShowNotice(TNoticeTopic::PortChange, "COM1 wieder verbunden", 20ms);
    // The 20 ms timer fires only while events are processed; 10000 is just the limit for a slow
    // machine.
    EXPECT_TRUE(ProcessEventsUntil([this] { return bar.Notice().isEmpty(); }, 10000));
    EXPECT_FALSE(Field()->isVisible());
}

TEST_F(NoticeField, AScreenReaderReadsTheNotice)
{
    bar.show();
    bar.ShowNotice(TNoticeTopic::PortChoice, "COM2: keine Berechtigung");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Field());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "COM2: keine Berechtigung");
    EXPECT_EQ(field->text(QAccessible::Description), "Hinweis");
    EXPECT_FALSE(field->state().invisible);
}

} // namespace
