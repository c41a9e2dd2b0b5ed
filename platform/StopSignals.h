#pragma once

#include <QObject>
#include <QSocketNotifier>

// SIGINT, SIGTERM and SIGHUP as a request to close, the way a desktop asks a
// window to close: the handler only notes the signal, and Stopped is emitted
// from the event loop, where closing the window is safe. One at a time; the
// former handlers come back when it goes.
class TStopSignals : public QObject {
    Q_OBJECT
public:
    explicit TStopSignals(QObject* parent = nullptr);
    ~TStopSignals() override;
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

signals:
    void Stopped(int signal);

private:
    void TakeSignals();

    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
