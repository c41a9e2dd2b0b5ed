#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen"));
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

void AnswerHelpAndVersion(int& argc, char* argv[])
{
    // A core application reads the arguments and names the program in the
    // usage line; a GUI one would first need a display.
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    Describe(parser);
    // Qt's GUI options are still on the line, so errors wait for RefuseUnknownOptions.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

void RefuseUnknownOptions()
{
    QCommandLineParser parser;
    Describe(parser);
    parser.process(QCoreApplication::arguments());
}
