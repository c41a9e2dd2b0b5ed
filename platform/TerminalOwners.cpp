#include "TerminalOwners.h"

#include <algorithm>
#include <exception>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <sys/sysmacros.h>

namespace {

// The tty_nr field of /proc/<pid>/stat, the seventh. The command name before
// it is in parentheses and may hold spaces and parentheses itself, so the
// fields are counted from the last ')'.
std::optional<uint32_t> TerminalNumber(const std::string& stat)
{
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    long long parent = 0, group = 0, session = 0, terminal = 0;
    if (!(fields >> state >> parent >> group >> session >> terminal))
        return std::nullopt;
    // The kernel prints it as a signed int; high minor numbers make it negative.
    return static_cast<uint32_t>(terminal);
}

// Major in bits 8 to 19, minor in bits 0 to 7 and 20 to 31.
bool IsDevice(uint32_t terminalNumber, dev_t device)
{
    const unsigned terminalMajor = (terminalNumber >> 8) & 0xfff;
    const unsigned terminalMinor = (terminalNumber & 0xff) | ((terminalNumber >> 12) & 0xfff00);
    return terminalMajor == major(device) && terminalMinor == minor(device);
}

bool IsProcessId(const std::string& name)
{
    return !name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
}

// Empty for a process that ended meanwhile: reading its stat then fails
// (ESRCH), which the stream reports by throwing.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    try {
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

bool IsControllingTerminal(dev_t device, const std::string& procRoot)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(procRoot, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!IsProcessId(entry->path().filename().string()))
            continue;
        const auto terminal = TerminalNumber(ReadAll(entry->path() / "stat"));
        // 0 is a process without a controlling terminal.
        if (terminal && *terminal != 0 && IsDevice(*terminal, device))
            return true;
    }
    return false;
}
