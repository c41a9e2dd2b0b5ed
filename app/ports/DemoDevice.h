#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// kavto-sim as a child of this run: a simulated Kavto on a pseudo-terminal of
// its own, which one COM number means while the demo lives (ComRunPort.h).
// The settings file never learns of it. The simulator ends with the program:
// stopped when the demo goes, and sent SIGTERM by the system when the program
// dies any other way (a signal it does not take, a crash).
class TDemoDevice : public QObject {
    Q_OBJECT
public:
    // Starts program with arguments and waits until it names its terminal,
    // which COMport then means. Nothing, and why not, when it does not.
    // Start it from the main thread: the system's signal to the simulator
    // follows the thread that started it.
    static std::unique_ptr<TDemoDevice> Start(const QString& program, const QStringList& arguments, int port,
                                              QString& whyNot);
    ~TDemoDevice() override;
    TDemoDevice(const TDemoDevice&) = delete;
    TDemoDevice& operator=(const TDemoDevice&) = delete;

    int Port() const { return port_; }
    // The simulator's terminal, e.g. /dev/pts/3.
    const QString& DevicePath() const { return devicePath_; }
    bool Running() const { return process_.state() != QProcess::NotRunning; }

signals:
    // The simulator ended by itself, or by someone else's hand.
    void Ended();

private:
    explicit TDemoDevice(int port);

    QProcess process_;
    int port_;
    QString devicePath_;
};

// kavto-sim beside the running program, as installed, or else on PATH;
// empty when there is none.
QString FindSimulator();
// The COM number a demo stands behind: the first one not set up, so that
// every device set up stays in reach; COM1 when all of them are.
int FirstPortNotSetUp();
