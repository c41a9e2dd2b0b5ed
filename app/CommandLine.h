#pragma once

#include <QStringList>

// kavto's command line: --help, --version, --sim [--speed N] for a
// simulated device in place of the port set up, and a saved measurement to
// open at start.

struct TKavtoOptions {
    // Serve this run's port from kavto-sim.
    bool Sim = false;
    // kavto-sim's own options for that, such as "--speed 10".
    QStringList SimArguments;
    // A measurement file to open once the window shows; empty for none.
    QString MeasurementFile;
};

// Answers --help or --version on the terminal and exits, as it does for a
// value kavto cannot use. Call it before the QApplication exists, so that
// none of these needs a display. Like Qt's application constructors it may
// take Qt's own core options out of argc and argv.
void AnswerWithoutDisplay(int& argc, char* argv[]);

// kavto's options. Exits with a message for an option that neither kavto nor
// the QApplication (-platform, -style, ...) has taken. Call it once the
// QApplication exists.
TKavtoOptions ReadOptions();
