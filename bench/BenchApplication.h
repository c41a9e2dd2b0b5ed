#pragma once

#include "LayoutFonts.h"
#include "MixedScreens.h"
#include "PrivateEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>

// Set up before the application exists: Qt offscreen unless a display is asked
// for, and a settings directory of this run's own.
struct PrivateBenchEnvironment {
    PrivateBenchEnvironment() { UsePrivateEnvironment(configHome); }
    QTemporaryDir configHome;
};

// The Qt application of a benchmark, with the layout's fonts.
class BenchApplication : private PrivateBenchEnvironment, public QApplication {
public:
    BenchApplication(int& argc, char* argv[])
        : QApplication(argc, argv)
    {
        UseLayoutFonts();
    }
};

// The application of a benchmark that compares pixel ratios, on the screens of MixedScreens.
class MixedScreensBenchApplication : private MixedScreens, public BenchApplication {
public:
    MixedScreensBenchApplication(int& argc, char* argv[])
        : BenchApplication(argc, argv)
    {
    }
};
