#pragma once

#include "Kavto.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "comphard.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The program's window, shown, with COM1 on a kavto-sim of its own.
class SimulatedWindow {
public:
    explicit SimulatedWindow(const std::vector<std::string>& simArgs = {})
        : sim_(simArgs)
    {
        WritePrivateProfileString("KAVTO", "COM", "1", KavtoIniPath());
        WritePrivateProfileString("Ports", "COM1", QString::fromStdString(sim_.devicePath()), KavtoIniPath());
        form_ = std::make_unique<TForm1>();
        form_->show();
    }
    ~SimulatedWindow() { form_->close(); }

    TForm1& form() { return *form_; }

    // Whether the window holds the simulated port; says so on stderr when not.
    static bool PortOpen()
    {
        if (!ComIsOpen())
            std::fprintf(stderr, "cannot open the simulated device\n");
        return ComIsOpen();
    }

private:
    SimProcess sim_;
    std::unique_ptr<TForm1> form_;
};
