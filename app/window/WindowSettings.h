#pragma once

#include "DirectMode.h"
#include "FileDialogs.h"
#include "JournalFolder.h"
#include "TimerTicks.h"

#include <chrono>

// What the window is built with: the paces of its workflows, its own
// waits, and where it asks for files. The defaults are the program's.
struct TWindowSettings {
    TTickSourceFactory Ticks = TimerTicks();
    // Direct mode's pace while the device does not answer.
    std::chrono::milliseconds DirectOfflinePoll = DefaultDirectOfflinePoll;
    // A returning adapter is taken back within about a second.
    std::chrono::milliseconds PortWatch{500};
    // How long "wieder verbunden" stays after the device came back.
    std::chrono::milliseconds ReturnNoticeLifetime{5000};
    // Where "Datei" asks for the file to save to or to open, and for the printer.
    TFileDialogs FileDialogs = DesktopFileDialogs();
    // What the journals' store does to its folder as a whole: a test holds
    // the start's scan here.
    TJournalFolderWork JournalFolderWork;
};
