// kavto's command line, read as the program reads it: the answers to --help
// and --version, the refusals with a word on what is wrong, and the options.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <variant>

namespace {

// Puts the program name in front, since the first entry of a command line is the program itself;
// the cases then list only what follows it. The list is taken by value, so the caller's stays as
// it was.
QStringList Line(QStringList arguments)
{
    arguments.prepend(QStringLiteral("kavto"));
    return arguments;
}

// One matching line anywhere in the text is enough, and only its beginning is compared. The same
// check thus serves the long help text and a short refusal.
bool HasLineStarting(const QString& text, const QString& start)
{
    const QStringList lines = text.split(u'\n');
    return std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(start); });
}

TEST(CommandLine, AnswersAndRefusesBeforeTheWindow)
{
    const QString name = QCoreApplication::applicationName();
    // The %1 stays open until each case fills in its own argument, which must come back exactly as
    // typed: for " 5" the blank stands inside the quotes too.
    const QString speedNeeds =
        name + QStringLiteral(": --speed braucht eine Zahl größer als 0 und höchstens 1000000, nicht „%1“.");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString lineStart;
    };
    // The numbers lie around the limits: 0 is just too small, 1000001 just too large, and 1e7 is a
    // number but beyond the maximum. A speed of 5 is within range and is refused only because
    // --sim is absent.
    const Case cases[] = {
        {{"--help"}, 0, "  --sim          Mit einem simulierten Gerät (kavto-sim) starten."},
        {{"--help"}, 0, "  --speed <N>    Mit --sim: die Zeit des simulierten Geräts N-mal"},
        {{"--version"}, 0, name + u' ' + QCoreApplication::applicationVersion()},
        {{"--speed", "5"}, 1, name + ": --speed gilt nur mit --sim."},
        {{"--sim", "--speed"}, 1, name + ": Missing value after '--speed'."},
        {{"--sim", "--speed", "0"}, 1, speedNeeds.arg("0")},
        {{"--sim", "--speed", "-3"}, 1, speedNeeds.arg("-3")},
        {{"--sim", "--speed", "1000001"}, 1, speedNeeds.arg("1000001")},
        {{"--sim", "--speed", "1e7"}, 1, speedNeeds.arg("1e7")},
        {{"--sim", "--speed", "inf"}, 1, speedNeeds.arg("inf")},
        {{"--sim", "--speed", "nan"}, 1, speedNeeds.arg("nan")},
        {{"--sim", "--speed", "fast"}, 1, speedNeeds.arg("fast")},
        {{"--sim", "--speed", " 5"}, 1, speedNeeds.arg(" 5")},
        {{"--sim", "--speed", "5x"}, 1, speedNeeds.arg("5x")},
        {{"--sim", "--speed", ""}, 1, speedNeeds.arg("")},
        {{"a.csv", "b.csv"}, 1, name + ": Es lässt sich nur eine Datei öffnen, nicht 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const std::optional<TCommandLineAnswer> answer = AnswerWithoutDisplay(Line(c.arguments));
        // Stops the whole test when there is no answer, because the next lines dereference it; the
        // trace above names the case.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ExitCode, c.exitCode);
        EXPECT_TRUE(HasLineStarting(answer->Text, c.lineStart)) << answer->Text.toStdString();
    }
}

// Qt's GUI options are still on the line before the window: an option that
// kavto does not know is refused only once the QApplication has taken its own.
TEST(CommandLine, LeavesUnknownOptionsToTheApplicationFirst)
{
    // No answer here means that the start goes on: -platform belongs to Qt and must not be refused
    // yet.
    EXPECT_FALSE(AnswerWithoutDisplay(Line({"-platform", "offscreen", "--sim"})));
    const auto read = OptionsOrAnswer(Line({"--loud"}));
    // Must hold before std::get, which throws when the variant holds the options instead.
    ASSERT_TRUE(std::holds_alternative<TCommandLineAnswer>(read));
    const auto& refusal = std::get<TCommandLineAnswer>(read);
    EXPECT_EQ(refusal.ExitCode, 1);
    // Compares the whole text, so nothing may stand before or after this one line; the option is
    // named without its dashes.
    EXPECT_EQ(refusal.Text, QCoreApplication::applicationName() + ": Unknown option 'loud'.\n");
}

TEST(CommandLine, ReadsTheDemoAndTheFileToOpen)
{
    struct Case {
        QStringList arguments;
        bool sim;
        QStringList simArguments;
        QString file;
    };
    // Both spellings of --speed come out as two separate arguments, so "--speed=1000000" gives
    // "--speed" and "1000000". That value is the maximum and still accepted.
    const Case cases[] = {
        {{}, false, {}, {}},
        {{"run.csv"}, false, {}, "run.csv"},
        {{"--sim"}, true, {}, {}},
        {{"--sim", "--speed", "250", "run.csv"}, true, {"--speed", "250"}, "run.csv"},
        {{"--sim", "--speed=1000000"}, true, {"--speed", "1000000"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // A line that is fine must pass the first stage without an answer before its options are
        // read.
        EXPECT_FALSE(AnswerWithoutDisplay(Line(c.arguments)));
        const auto read = OptionsOrAnswer(Line(c.arguments));
        ASSERT_TRUE(std::holds_alternative<TKavtoOptions>(read));
        const auto& options = std::get<TKavtoOptions>(read);
        EXPECT_EQ(options.Sim, c.sim);
        EXPECT_EQ(options.SimArguments, c.simArguments);
        EXPECT_EQ(options.MeasurementFile, c.file);
    }
}

} // namespace
