#pragma once

#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "WindowDriver.h"
#include "comphard.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The program's window, shown, with COM1 on a kavto-sim of its own; the
// workflows tick on the program's timers unless a benchmark fires them.
class SimulatedWindow {
public:
    explicit SimulatedWindow(const std::vector<std::string>& simArgs = {},
                             TWindowDriver::TTicks ticks = TWindowDriver::TTicks::Timers)
        : sim_(simArgs)
    {
        WritePrivateProfileString("KAVTO", "COM", "1", KavtoIniPath());
        WritePrivateProfileString("Ports", "COM1", QString::fromStdString(sim_.devicePath()), KavtoIniPath());
        window_ = std::make_unique<TWindowDriver>(ticks);
        window_->Show();
    }
    ~SimulatedWindow() { window_->Close(); }

    TWindowDriver& window() { return *window_; }

    // Whether the window holds the simulated port; says so on stderr when not.
    static bool PortOpen()
    {
        if (!ComIsOpen())
            std::fprintf(stderr, "cannot open the simulated device\n");
        return ComIsOpen();
    }

private:
    SimProcess sim_;
    std::unique_ptr<TWindowDriver> window_;
};
