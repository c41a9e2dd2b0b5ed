#include "CommandLine.h"

#include "InterfaceLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), speed);
    // No comparison with NaN holds, and infinity exceeds the bound.
    return error == std::errc() && end == digits.data() + digits.size() && speed > 0 && speed <= MaxSpeed;
}

// kavto's options, or nothing and why not.
std::optional<TKavtoOptions> OptionsOf(const QCommandLineParser& parser, QString& whyNot)
{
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

[[noreturn]] void Refuse(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::exit(EXIT_FAILURE);
}

} // namespace

void AnswerWithoutDisplay(int& argc, char* argv[])
{
    // A core application reads the arguments and names the program in the
    // usage line; a GUI one would first need a display.
    const QCoreApplication core(argc, argv);
    const TInterfaceTranslation translation;
    QCommandLineParser parser;
    Describe(parser);
    // Qt's GUI options are still on the line, so unknown options wait for
    // ReadOptions; kavto's own are read all the same.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parsed && parser.unknownOptionNames().isEmpty())
        Refuse(parser.errorText());
    QString whyNot;
    if (!OptionsOf(parser, whyNot))
        Refuse(whyNot);
}

TKavtoOptions ReadOptions()
{
    QCommandLineParser parser;
    Describe(parser);
    parser.process(QCoreApplication::arguments());
    QString whyNot;
    const std::optional<TKavtoOptions> options = OptionsOf(parser, whyNot);
    if (!options)
        Refuse(whyNot);
    return *options;
}
