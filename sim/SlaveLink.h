#pragma once

#include <string>

// A symbolic link to the simulator's terminal under a stable name, such as the
// path a settings file names as the device's port. A stale link (one whose
// target is gone, left by a simulator that was killed) is replaced; anything
// else at that path is left alone and refused. The link is removed again on
// destruction, if it still points to our terminal.
class SlaveLink {
public:
    // Throws std::runtime_error when the link cannot be placed.
    SlaveLink(std::string linkPath, std::string target);
    ~SlaveLink();
    SlaveLink(const SlaveLink&) = delete;
    SlaveLink& operator=(const SlaveLink&) = delete;

private:
    std::string linkPath_;
    std::string target_;
};
