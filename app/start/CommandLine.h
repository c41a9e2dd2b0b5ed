#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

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

// What kavto says on the terminal in place of its window, and how it ends:
// 0 after --help or --version, on standard output; 1 after refusing a value
// it cannot use, on standard error.
struct TCommandLineAnswer {
    QString Text;
    int ExitCode = 0;
};

// The answer to --help, --version or a value kavto cannot use, taken from the
// arguments before the QApplication exists, so that none of these needs a
// display; none when the window may start. Qt's GUI options (-platform ...)
// are still on the line then: an unknown option waits for OptionsOrAnswer.
std::optional<TCommandLineAnswer> AnswerWithoutDisplay(const QStringList& arguments);

// kavto's options once the QApplication has taken its own, or the refusal of
// an option that neither took.
std::variant<TKavtoOptions, TCommandLineAnswer> OptionsOrAnswer(const QStringList& arguments);

// Prints the answer where it belongs.
void Say(const TCommandLineAnswer& answer);
