/*
 * Starts the simulator as a child process with its standard output on a pipe, and reads the
 * terminal's path from the first line. The child's pid marks it as running until stop has ended
 * and reaped it.
 */
#include "SimProcess.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SimProcess::SimProcess(std::vector<std::string> extraArgs)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");

    std::vector<std::string> args{KAVTO_SIM_PATH};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end gone, a simulator that dies early ends the read
    // below.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        pid_ = -1;
        throw std::runtime_error("cannot start kavto-sim");
    }

    // The first line on standard output is the terminal's path.
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    // The line may come in pieces; the 5000 ms limit holds for each wait, not for the whole.
    while (line.find('\n') == std::string::npos && poll(&pfd, 1, 5000) > 0) {
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    const auto eol = line.find('\n');
    if (eol == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child is ended here.
        stop();
        throw std::runtime_error("kavto-sim printed no terminal path");
    }
    devicePath_ = line.substr(0, eol);
}

SimProcess::~SimProcess() { stop(); }

bool SimProcess::stop()
{
    if (pid_ <= 0)
        return false;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // Death by a signal counts as false, as does a non-zero status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
