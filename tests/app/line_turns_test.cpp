// Who talks on the line when: a request the device leaves unanswered makes
// the other flows wait for the window's turn, and they go again right after it.
#include "comphard.h"
#include "LineSteps.h"
#include "LineTurns.h"
#include "LinkTimings.h"
#include "ScriptedLine.h"
#include "TestTicks.h"
#include "TimerTicks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = ScriptedLine::Bytes;

class LineTurnsOnALine : public testing::Test {
protected:
    // One request of the flow and its read: unanswered unless the table answers it.
    void Exchange(TTicker flow, std::uint8_t request)
    {
        ASSERT_TRUE(turns.MayExchange(flow)) << "flow " << int(flow);
        ComSendByte(request);
        ComReadByte();
        turns.AfterExchange(flow);
    }

    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}, {chLight, 40}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TTestTicks ticks;
    TLineTurns turns{ticks.Factory()};
};

TEST_F(LineTurnsOnALine, AfterAnUnansweredRequestOtherFlowsWaitForTheWindowsTurn)
{
    Exchange(TTicker::DirectPoll, chTemperature);
    int retries = 0;
    EXPECT_FALSE(turns.MayExchange(TTicker::RecorderTick, [&retries] { ++retries; }));
    EXPECT_FALSE(turns.MayExchange(TTicker::RecorderTick, [&retries] { ++retries; })) << "sent back once";
    EXPECT_FALSE(turns.MayExchange(TTicker::ReadOutStep));
    EXPECT_TRUE(turns.MayExchange(TTicker::DirectPoll)) << "the silent flow's own next request is a turn later anyway";
    ASSERT_TRUE(ticks.Active(TTicker::WindowTurn));

    ticks.Fire(TTicker::WindowTurn);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(turns.MayExchange(TTicker::RecorderTick));
    EXPECT_TRUE(turns.MayExchange(TTicker::ReadOutStep));
    EXPECT_FALSE(ticks.Active(TTicker::WindowTurn));
}

TEST_F(LineTurnsOnALine, AnsweredRequestsLeaveTheLineToEveryFlow)
{
    Exchange(TTicker::DirectPoll, chLight);
    EXPECT_TRUE(turns.MayExchange(TTicker::RecorderTick));
    EXPECT_FALSE(ticks.Active(TTicker::WindowTurn));
}

// The reset's steps, too, wait for the window after another flow's silence.
TEST_F(LineTurnsOnALine, ASequenceWaitsForTheWindowAfterAnotherFlowsSilence)
{
    Exchange(TTicker::RecorderTick, chTemperature);
    std::string outcome;
    turns.RunReset([&outcome](const std::string& reset) { outcome = reset; });
    turns.Step();
    EXPECT_EQ(line.NowMs(), 1000 + ExchangeLimitMs) << "no pulse before the window's turn";
    FinishSequence(turns);
    EXPECT_EQ(outcome, "Ok");
    EXPECT_EQ(line.Received(), (Bytes{chTemperature, cmdPing}));
}

// In the program the window's turn is a posted call: the events that were
// waiting when the request went unanswered run before the flow sent back.
TEST(LineTurnsInTheEventLoop, TheFlowSentBackGoesAfterTheEventsThatWereWaiting)
{
    ScriptedLine line;
    ComLineInUse inUse(line);
    TLineTurns turns{TimerTicks()};
    QObject window;
    std::vector<std::string> order;
    QMetaObject::invokeMethod(&window, [&order] { order.push_back("the user's click"); }, Qt::QueuedConnection);
    ComSendByte(chLight);
    ComReadByte();
    turns.AfterExchange(TTicker::DirectPoll);
    ASSERT_FALSE(turns.MayExchange(TTicker::RecorderTick, [&order] { order.push_back("the recorder's tick"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"the user's click", "the recorder's tick"}));
}

} // namespace
