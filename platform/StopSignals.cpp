/*
 * Turns SIGINT, SIGTERM and SIGHUP into a Qt signal: the handler writes the signal number as one
 * byte into a socket pair, and a notifier on the other end has the event loop read it and emit
 * Stopped. The handler reaches the pair through the file-scope writeEnd, which also marks that an
 * object exists.
 */
#include "StopSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array StopSignalNumbers{SIGINT, SIGTERM, SIGHUP};

int writeEnd = -1;
std::array<struct sigaction, StopSignalNumbers.size()> formerActions{};

void NoteStopSignal(int signal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TStopSignals::TStopSignals(QObject* parent)
    : QObject(parent)
{
    if (writeEnd >= 0)
        throw std::logic_error("only one TStopSignals at a time");
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("cannot create the stop signal pipe");
    readEnd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TStopSignals::TakeSignals);

    struct sigaction action{};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Slow calls go on where they can; the serial reads also bear EINTR.
    action.sa_flags = SA_RESTART;
    // Installed last, because the handler needs writeEnd to be set.
    for (std::size_t i = 0; i < StopSignalNumbers.size(); ++i)
        sigaction(StopSignalNumbers[i], &action, &formerActions[i]);
}

TStopSignals::~TStopSignals()
{
    // The former handlers return before the ends close, so no later signal writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < StopSignalNumbers.size(); ++i)
        sigaction(StopSignalNumbers[i], &formerActions[i], nullptr);
    close(writeEnd);
    writeEnd = -1;
    close(readEnd_);
}

void TStopSignals::TakeSignals()
{
    unsigned char signal = 0;
    // The socket does not block, so the loop ends once it is drained.
    while (read(readEnd_, &signal, 1) == 1)
        emit Stopped(signal);
}
