#pragma once

// kavto's command line: no options of its own beyond --help and --version.

// Answers --help or --version on the terminal and exits. Call it before the
// QApplication exists, so that neither needs a display. Like Qt's application
// constructors it may take Qt's own core options out of argc and argv.
void AnswerHelpAndVersion(int& argc, char* argv[]);

// Exits with a message for an option that neither kavto nor the QApplication
// (-platform, -style, ...) has taken. Call it once the QApplication exists.
void RefuseUnknownOptions();
