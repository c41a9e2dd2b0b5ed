#pragma once

#include <string>

#include <sys/types.h>

// A child process that has the terminal at path as its controlling terminal,
// the way a shell in a terminal window has its own: it starts a session,
// takes the terminal, and stays until the object goes away. Once constructed
// the terminal is taken; a child that cannot take it makes the constructor throw.
class TerminalSession {
public:
    explicit TerminalSession(const std::string& path);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Lets the child go and waits until it is gone.
    void End();

private:
    pid_t child_ = -1;
    int releaseFd_ = -1;
};
