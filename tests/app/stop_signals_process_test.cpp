// The built program, ended by a signal as a terminal or a session does.
#include "AwaitCondition.h"
#include "KavtoIni.h"
#include "ProcessTable.h"
#include "RememberedPort.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>

namespace {

class KavtoStopSignal : public testing::TestWithParam<int> {};

TEST_P(KavtoStopSignal, ClosesThePortAndEndsWithStatusZero)
{
    SimProcess sim;
    RememberPort1At(sim.devicePath());
    const QByteArray settings = KavtoIniBytes();

    QProcess kavto;
    kavto.setProcessChannelMode(QProcess::ForwardedChannels);
    kavto.start(QStringLiteral(KAVTO_PATH), {});
    ASSERT_TRUE(kavto.waitForStarted());
    const auto pid = static_cast<pid_t>(kavto.processId());
    // Looked for in /proc: a probe that opened the port could keep the program from taking it.
    const auto portOpenedOrEnded = [&] {
        return DescriptorsOn(pid, sim.devicePath()) > 0 || kavto.state() == QProcess::NotRunning;
    };
    ASSERT_TRUE(AwaitCondition(portOpenedOrEnded, kProcessPatience));
    ASSERT_EQ(kavto.state(), QProcess::Running);

    ASSERT_EQ(kill(pid, GetParam()), 0);

    ASSERT_TRUE(kavto.waitForFinished(static_cast<int>(kProcessPatience.count())));
    EXPECT_EQ(kavto.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kavto.exitCode(), 0);
    EXPECT_EQ(KavtoIniBytes(), settings);
}

INSTANTIATE_TEST_SUITE_P(Signals, KavtoStopSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
