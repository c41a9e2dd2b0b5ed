#include "DemoDevice.h"

#include "ComPorts.h"
#include "ComRunPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString SimulatorName = QStringLiteral("kavto-sim");

// Far beyond what the simulator needs to start or stop, even on a busy
// machine; only a broken one meets them.
constexpr int StartLimitMs = 10000;
constexpr int StopLimitMs = 10000;

// Runs in the child between fork and exec: async-signal-safe calls only.
void EndWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before that sends nothing any more.
    if (getppid() != parent)
        _exit(EXIT_FAILURE);
    // Ctrl+C in the terminal reaches the program alone, which lets go of the
    // port before it ends the simulator.
    setpgid(0, 0);
}

} // namespace

TDemoDevice::TDemoDevice(int port)
    : port_(port)
{
}

std::unique_ptr<TDemoDevice> TDemoDevice::Start(const QString& program, const QStringList& arguments, int port,
                                                QString& whyNot)
{
    std::unique_ptr<TDemoDevice> demo(new TDemoDevice(port));
    QProcess& process = demo->process_;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] { EndWithParent(parent); });
    process.start(program, arguments);
    if (!process.waitForStarted(StartLimitMs)) {
        whyNot = tr("%1 startet nicht: %2").arg(program, process.errorString());
        return nullptr;
    }
    const QDeadlineTimer deadline(StartLimitMs);
    while (!process.canReadLine() && process.waitForReadyRead(deadline.remainingTime())) {
    }
    const QString path = process.canReadLine() ? QString::fromLocal8Bit(process.readLine()).trimmed() : QString();
    // Only a pseudo-terminal of its own stands in for a device, never a real port.
    if (!path.startsWith(QStringLiteral("/dev/pts/"))) {
        whyNot = tr("%1 nennt kein Pseudo-Terminal, an dem es dient").arg(program);
        return nullptr;
    }
    demo->devicePath_ = path;
    SetComRunPort(port, path);
    connect(&process, &QProcess::finished, demo.get(), &TDemoDevice::Ended);
    return demo;
}

TDemoDevice::~TDemoDevice()
{
    // The end it asks for is no news.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(StopLimitMs)) {
            process_.kill();
            process_.waitForFinished(-1);
        }
    }
    if (!devicePath_.isEmpty())
        ClearComRunPort();
}

QString FindSimulator()
{
    const QString beside = QStandardPaths::findExecutable(SimulatorName, {QCoreApplication::applicationDirPath()});
    return beside.isEmpty() ? QStandardPaths::findExecutable(SimulatorName) : beside;
}

int FirstPortNotSetUp()
{
    for (int port = 1; port <= ComPortCount; ++port)
        if (ComPortSetting(port).isEmpty())
            return port;
    return 1;
}
