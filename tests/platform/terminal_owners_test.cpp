/*
 * Checks whether a terminal is found to be the controlling terminal of some process. A table test
 * asks a made-up process directory, whose stat lines cover several device numbers, odd names and
 * broken entries. The last test asks about real pseudo-terminals before, during and after a
 * session on one of them. Both hand over device numbers, not paths.
 */
#include "PseudoTerminal.h"
#include "TerminalOwners.h"
#include "TerminalSession.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

namespace fs = std::filesystem;

// A /proc with a few processes. tty_nr, the seventh field, holds the major
// number in bits 8 to 19 and the minor in bits 0 to 7 and 20 to 31.
class FakeProc {
public:
    FakeProc()
    {
        // The field is major * 256 plus the low eight bits of the minor, plus the rest of the
        // minor times 4096. For 136:300 the minor is 256 + 44, so the field is 256 * 4096 + 136 *
        // 256 + 44 = 1083436.
        AddProcess("1", "1 (init) S 0 1 1 0 -1 4194560 0 0");
        // /dev/pts/3, 136:3, under a name with spaces and parentheses.
        AddProcess("812", "812 (a) (b ) 9) S 1 812 812 34819 812 4194304 0 0");
        // /dev/ttyS0, 4:64.
        AddProcess("900", "900 (agetty) S 1 900 900 1088 900 4194560 0 0");
        // /dev/pts/300, 136:300: the minor's high bits sit above the major.
        AddProcess("901", "901 (bash) S 1 901 901 1083436 901 4194560 0 0");
        // A name that looks like fields ending in 48128, which would be 188:0.
        AddProcess("902", "902 (x) S 1 1 1 48128) S 1 902 902 0 -1 4194560 0 0");
        // Processes that ended while being looked at.
        fs::create_directory(Root() / "950");
        // Neither this line nor the next reaches the seventh field: the first lacks the
        // parenthesis that ends the name, the second stops after the fifth field. Such entries
        // must be passed over.
        AddProcess("951", "951 (cut");
        AddProcess("952", "952 (cut) S 1 952");
    }

    std::string Path() const { return root_.path().toStdString(); }

private:
    fs::path Root() const { return Path(); }

    void AddProcess(const std::string& pid, const std::string& stat)
    {
        fs::create_directory(Root() / pid);
        std::ofstream(Root() / pid / "stat") << stat << '\n';
    }

    QTemporaryDir root_;
};

struct TerminalCase {
    const char* name;
    dev_t device;
    bool held;
};

void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }

class ControllingTerminalInFakeProc : public testing::TestWithParam<TerminalCase> {};

TEST_P(ControllingTerminalInFakeProc, IsFoundByItsDeviceNumber)
{
    const FakeProc proc;
    EXPECT_EQ(IsControllingTerminal(GetParam().device, proc.Path()), GetParam().held);
}

// 136:44 is what 1083436 gives when only the low bits of the minor are read. 0:0 must fail
// although entries with tty_nr 0 exist, since 0 there means no terminal.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllingTerminalInFakeProc,
    testing::Values(TerminalCase{"PseudoTerminal", makedev(136, 3), true},
                    TerminalCase{"SerialPortOfALogin", makedev(4, 64), true},
                    TerminalCase{"MinorAbove255", makedev(136, 300), true},
                    TerminalCase{"LowBitsOfThatMinorAlone", makedev(136, 44), false},
                    TerminalCase{"FreePseudoTerminal", makedev(136, 4), false},
                    TerminalCase{"NumberInsideAName", makedev(188, 0), false},
                    TerminalCase{"NoTerminalIsNobodys", makedev(0, 0), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControllingTerminal, NoneWithoutAProcessList)
{
    EXPECT_FALSE(IsControllingTerminal(makedev(136, 3), "/nonexistent/proc"));
}

dev_t DeviceOf(const std::string& path)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        ADD_FAILURE() << "no " << path;
    return info.st_rdev;
}

TEST(ControllingTerminal, IsTheTerminalARunningProcessHolds)
{
    PseudoTerminal held;
    const PseudoTerminal free;
    const dev_t heldDevice = DeviceOf(held.devicePath());
    // The terminal is open by now, but that alone does not make it a controlling terminal.
    EXPECT_FALSE(IsControllingTerminal(heldDevice));

    TerminalSession session(held.devicePath());
    EXPECT_TRUE(IsControllingTerminal(heldDevice));
    EXPECT_FALSE(IsControllingTerminal(DeviceOf(free.devicePath())));

    session.End();
    EXPECT_FALSE(IsControllingTerminal(heldDevice));
}

} // namespace
