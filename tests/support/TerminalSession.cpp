#include "TerminalSession.h"

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kTaken = 'y';

// Runs in the forked child: only async-signal-safe calls.
[[noreturn]] void HoldTerminal(const char* path, int readyFd, int releaseFd)
{
    const int terminal = setsid() < 0 ? -1 : open(path, O_RDWR | O_NOCTTY);
    if (terminal >= 0 && ioctl(terminal, TIOCSCTTY, 0) == 0) {
        const char taken = kTaken;
        if (write(readyFd, &taken, 1) == 1) {
            // Returns at the end of the pipe: the parent's End or its death.
            char ignored = 0;
            while (read(releaseFd, &ignored, 1) < 0 && errno == EINTR) {
            }
        }
    }
    _exit(0);
}

} // namespace

TerminalSession::TerminalSession(const std::string& path)
{
    int ready[2];
    int release[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (pipe2(release, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        throw std::runtime_error("pipe failed");
    }
    child_ = fork();
    if (child_ == 0) {
        close(ready[0]);
        close(release[1]);
        HoldTerminal(path.c_str(), ready[1], release[0]);
    }
    close(ready[1]);
    close(release[0]);
    releaseFd_ = release[1];

    // The child writes once it holds the terminal; the pipe ends without a
    // byte when it could not.
    char taken = 0;
    ssize_t got = -1;
    if (child_ > 0) {
        do {
            got = read(ready[0], &taken, 1);
        } while (got < 0 && errno == EINTR);
    }
    close(ready[0]);
    if (got != 1 || taken != kTaken) {
        End();
        throw std::runtime_error("the child could not take the terminal " + path);
    }
}

TerminalSession::~TerminalSession() { End(); }

void TerminalSession::End()
{
    if (releaseFd_ >= 0)
        close(releaseFd_);
    releaseFd_ = -1;
    if (child_ > 0) {
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}
