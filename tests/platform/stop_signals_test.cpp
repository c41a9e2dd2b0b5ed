/*
 * Raises real signals in the test process and checks that a live TStopSignals turns them into its
 * Stopped signal once the event loop runs, and that its end brings the former handler back.
 */
#include "AwaitCondition.h"
#include "StopSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <vector>

namespace {

class StopSignals : public testing::TestWithParam<int> {};

TEST_P(StopSignals, ArriveInTheEventLoopAsStopped)
{
    // Must exist before raise: by default each of the tested signals would end the process.
    const TStopSignals stopSignals;
    std::vector<int> stopped;
    QObject::connect(&stopSignals, &TStopSignals::Stopped, [&stopped](int signal) { stopped.push_back(signal); });

    ASSERT_EQ(raise(GetParam()), 0);
    // Nothing runs inside the handler itself.
    EXPECT_TRUE(stopped.empty());
    EXPECT_TRUE(AwaitCondition([&stopped] {
        QCoreApplication::processEvents();
        return !stopped.empty();
    }));
    EXPECT_EQ(stopped, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignals, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

void Ignored(int) {}

TEST(StopSignalHandlers, AreTheFormerOnesAgainAfterwards)
{
    struct sigaction marker{};
    marker.sa_handler = Ignored;
    struct sigaction before{};
    sigaction(SIGHUP, &marker, &before);
    {
        const TStopSignals stopSignals;
        struct sigaction during{};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, Ignored);
    }
    struct sigaction after{};
    // One call reads the handler now in place and puts back the one from before the test.
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, Ignored);
}

} // namespace
