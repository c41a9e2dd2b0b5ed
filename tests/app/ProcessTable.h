#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// Processes as /proc shows them: who started whom, what they hold open, and
// whether one still runs.

struct TProcessEntry {
    pid_t Pid = 0;
    std::string Name;
    char State = '?';
    pid_t Parent = 0;
    // Ticks after boot: together with the number, it tells a process from a
    // later one that got the same number.
    unsigned long long StartTime = 0;
};

inline std::optional<TProcessEntry> ReadProcessEntry(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    // "pid (name) state parent ...": the name may hold blanks and brackets.
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    TProcessEntry entry;
    entry.Pid = pid;
    entry.Name = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 1));
    fields >> entry.State >> entry.Parent;
    // The start time is the 22nd field; state and parent were the 3rd and 4th.
    std::string skipped;
    for (int field = 5; field < 22; ++field)
        fields >> skipped;
    fields >> entry.StartTime;
    return fields ? std::optional(entry) : std::nullopt;
}

// The children of parent with that name, as /proc lists them now.
inline std::vector<TProcessEntry> ChildrenNamed(pid_t parent, std::string_view name)
{
    std::vector<TProcessEntry> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string file = entry.path().filename().string();
        if (!std::all_of(file.begin(), file.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const auto process = ReadProcessEntry(static_cast<pid_t>(std::stol(file)));
        if (process && process->Parent == parent && process->Name == name)
            children.push_back(*process);
    }
    return children;
}

// False once the process has ended: gone, or a zombie that its new parent
// has yet to collect (not every init does so at once).
inline bool StillRuns(const TProcessEntry& process)
{
    const auto now = ReadProcessEntry(process.Pid);
    return now && now->StartTime == process.StartTime && now->State != 'Z' && now->State != 'X';
}

// How many of the process's descriptors lead to the file, e.g. a terminal
// that it holds as its port.
inline int DescriptorsOn(pid_t pid, const std::string& path)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        count += std::filesystem::read_symlink(entry.path(), error) == path;
    return count;
}

// The program's own name for itself: argv[0].
inline std::string CommandName(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    std::getline(file, first, '\0');
    return first;
}
