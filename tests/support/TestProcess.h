#pragma once

#include <QTemporaryDir>

// What every suite's process sets up before its Qt application exists: Qt
// offscreen unless a display is asked for, and a settings directory of its
// own. Its cases then run one after another, each starting as a process of its
// own would: with no settings written and the link at rest.
class TTestProcess {
public:
    TTestProcess();

    // Runs the cases that the command line chooses, in the application made since.
    int RunTests(int& argc, char* argv[]);

private:
    QTemporaryDir configHome_;
};
