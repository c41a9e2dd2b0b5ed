/*
 * Turns the argument list into kavto's options, or into a text and an exit code to end with. Both
 * entry points set up a new parser through Describe, so they know the same options, and both check
 * the values through OptionsOf. AnswerWithoutDisplay comes first and lets unknown options pass;
 * OptionsOrAnswer then reads the list again and refuses what is still unknown. Say prints the
 * answer of either.
 */
#include "CommandLine.h"

#include "InterfaceLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// The context of the command line's texts in the catalogue.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

const QString SimOption = QStringLiteral("sim");
const QString SpeedOption = QStringLiteral("speed");

// kavto-sim's own bound: its device clock stays within 64 bits.
constexpr double MaxSpeed = 1'000'000;

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        CommandLine::tr("Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({SimOption, CommandLine::tr("Mit einem simulierten Gerät (kavto-sim) starten. Es steht nur für "
                                                 "diesen Lauf am ersten nicht eingerichteten Anschluss und wird nicht "
                                                 "in KAVTO.INI gespeichert.")});
    // Format 'f' without decimals writes the bound as 1000000; the default format would show
    // 1e+06.
    parser.addOption({SpeedOption,
                      CommandLine::tr("Mit --sim: die Zeit des simulierten Geräts N-mal schneller laufen lassen "
                                      "(0 < N <= %1), damit lange Messungen in Sekunden enden.")
                          .arg(MaxSpeed, 0, 'f', 0),
                      QStringLiteral("N")});
    parser.addPositionalArgument(CommandLine::tr("DATEI"),
                                 CommandLine::tr("Eine gespeicherte Messung (.csv) beim Start öffnen."),
                                 CommandLine::tr("[DATEI]"));
}

// Read as kavto-sim reads it, so that what passes here passes there as written.
bool IsSpeed(const QString& text)
{
    const std::string digits = text.toStdString();
    double speed = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end is
    // compared too: "2.5" and "1e3" pass, while "10x", "2,5" and an empty text are refused.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), speed);
    // No comparison with NaN holds, and infinity exceeds the bound.
    return error == std::errc() && end == digits.data() + digits.size() && speed > 0 && speed <= MaxSpeed;
}

// kavto's options, or nothing and why not.
std::optional<TKavtoOptions> OptionsOf(const QCommandLineParser& parser, QString& whyNot)
{
    // whyNot must come in empty: the check of --speed takes any text in it for a refusal.
    TKavtoOptions options;
    options.Sim = parser.isSet(SimOption);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        whyNot = CommandLine::tr("Es lässt sich nur eine Datei öffnen, nicht %1.").arg(files.size());
        return std::nullopt;
    }
    if (!files.isEmpty())
        options.MeasurementFile = files.front();
    if (!parser.isSet(SpeedOption))
        return options;
    // A missing --sim is reported before a bad number. The text itself is handed on, not the
    // parsed value: --sim --speed 0.5 gives the arguments "--speed" and "0.5".
    const QString speed = parser.value(SpeedOption);
    if (!options.Sim)
        whyNot = CommandLine::tr("--speed gilt nur mit --sim.");
    else if (!IsSpeed(speed))
        whyNot = CommandLine::tr("--speed braucht eine Zahl größer als 0 und höchstens %1, nicht „%2“.")
                     .arg(QString::number(MaxSpeed, 'f', 0), speed);
    else
        options.SimArguments = {QStringLiteral("--speed"), speed};
    return whyNot.isEmpty() ? std::optional(options) : std::nullopt;
}

TCommandLineAnswer Refusal(const QString& why)
{
    // The line break is part of the text because fputs adds none; exit code 1 sends it to standard
    // error in Say.
    return {QCoreApplication::applicationName() + QStringLiteral(": ") + why + u'\n', 1};
}

} // namespace

std::optional<TCommandLineAnswer> AnswerWithoutDisplay(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    // Qt's GUI options are still on the line, so unknown options wait for
    // OptionsOrAnswer; kavto's own are read all the same.
    const bool parsed = parser.parse(arguments);
    // Asked before any error is looked at, so --help --speed 0 still prints the help and ends with
    // 0.
    if (parser.isSet(QStringLiteral("help")))
        return TCommandLineAnswer{parser.helpText(), 0};
    if (parser.isSet(QStringLiteral("version")))
        return TCommandLineAnswer{
            QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', 0};
    // A failed parse without unknown names has another cause, such as --speed with no value after
    // it, and is refused at once.
    if (!parsed && parser.unknownOptionNames().isEmpty())
        return Refusal(parser.errorText());
    QString whyNot;
    // Only the refusal counts here; the options themselves are read anew in OptionsOrAnswer.
    if (!OptionsOf(parser, whyNot))
        return Refusal(whyNot);
    return std::nullopt;
}

std::variant<TKavtoOptions, TCommandLineAnswer> OptionsOrAnswer(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    if (!parser.parse(arguments))
        return Refusal(parser.errorText());
    QString whyNot;
    if (std::optional<TKavtoOptions> options = OptionsOf(parser, whyNot))
        return *std::move(options);
    return Refusal(whyNot);
}

void Say(const TCommandLineAnswer& answer)
{
    std::fputs(qPrintable(answer.Text), answer.ExitCode == 0 ? stdout : stderr);
}
