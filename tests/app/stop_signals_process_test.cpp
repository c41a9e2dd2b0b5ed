// The built program, ended by a signal as a terminal or a session does.
#include "FileBytes.h"
#include "RememberedPort.h"
#include "SettingsPaths.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether some program holds the terminal as its serial port.
bool PortHeld(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class KavtoStopSignal : public testing::TestWithParam<int> {};

TEST_P(KavtoStopSignal, ClosesThePortAndEndsWithStatusZero)
{
    SimProcess sim;
    RememberPort1At(sim.devicePath());
    const QByteArray settings = FileBytes(KavtoIniPath());

    QProcess kavto;
    kavto.setProcessChannelMode(QProcess::ForwardedChannels);
    kavto.start(QStringLiteral(KAVTO_PATH), {});
    ASSERT_TRUE(kavto.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return PortHeld(sim.devicePath()) || kavto.state() == QProcess::NotRunning; }));
    ASSERT_EQ(kavto.state(), QProcess::Running);

    ASSERT_EQ(kill(static_cast<pid_t>(kavto.processId()), GetParam()), 0);

    ASSERT_TRUE(kavto.waitForFinished(20000));
    EXPECT_EQ(kavto.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kavto.exitCode(), 0);
    EXPECT_EQ(FileBytes(KavtoIniPath()), settings);
}

INSTANTIATE_TEST_SUITE_P(Signals, KavtoStopSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
