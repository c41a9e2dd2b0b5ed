/*
 * Runs a thread that takes bytes from the far end of a pseudo-terminal one at a time, keeps them
 * and writes back what the responder returns. While it runs, one mutex guards the terminal's
 * descriptors, the responder and the received bytes against calls from the test. The destructor
 * ends the thread through a pipe.
 */
#include "PtyPeer.h"

#include <stdexcept>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer(Responder responder)
    : responder_(std::move(responder))
{
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0 || pipe(stopPipe_) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    path_ = name;
    // Raw on both sides, so every byte passes unchanged.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // Started last, because Serve uses the descriptors and the pipe at once.
    thread_ = std::thread(&PtyPeer::Serve, this);
}

PtyPeer::~PtyPeer()
{
    const char stop = 0;
    (void)!write(stopPipe_[1], &stop, 1);
    // Serve must be over before the descriptors it polls are closed.
    thread_.join();
    for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0)
            close(fd);
}

std::vector<std::uint8_t> PtyPeer::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void PtyPeer::SetResponder(Responder responder)
{
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void PtyPeer::Send(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(mutex_);
    if (master_ >= 0 && !bytes.empty())
        (void)!write(master_, bytes.data(), bytes.size());
}

void PtyPeer::Hangup()
{
    std::lock_guard lock(mutex_);
    // Closing our copy of the terminal side too lets the program see the hang-up.
    for (int* fd : {&master_, &slave_}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void PtyPeer::Serve()
{
    for (;;) {
        int master;
        {
            std::lock_guard lock(mutex_);
            master = master_;
        }
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {master, POLLIN, 0}};
        // The 20 ms limit brings the loop round to read master_ again, so a Hangup is noticed
        // without traffic. After it only the pipe is polled, and fds[1].revents stays 0.
        if (poll(fds, master >= 0 ? 2 : 1, 20) < 0 || fds[0].revents)
            return;
        if (!(fds[1].revents & POLLIN))
            continue;
        std::uint8_t byte;
        if (read(master, &byte, 1) != 1)
            continue;
        // Held while the responder runs, so a responder must not call this peer's own methods that
        // lock.
        std::lock_guard lock(mutex_);
        received_.push_back(byte);
        if (responder_ && master_ >= 0) {
            const std::vector<std::uint8_t> reply = responder_(byte);
            if (!reply.empty())
                (void)!write(master_, reply.data(), reply.size());
        }
    }
}
