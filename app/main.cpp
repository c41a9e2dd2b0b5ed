#include "ApplicationName.h"
#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "DemoDevice.h"
#include "InterfaceLanguage.h"
#include "Kavto.h"
#include "LayoutFonts.h"
#include "StopSignals.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

namespace {

// kavto-sim serving the port of this run, as --sim asks; nothing, and a
// line on stderr, when it cannot start.
std::unique_ptr<TDemoDevice> StartDemoDevice(const TKavtoOptions& options)
{
    const QString simulator = FindSimulator();
    QString whyNot = TDemoDevice::tr("kavto-sim ist weder neben kavto noch auf PATH zu finden");
    std::unique_ptr<TDemoDevice> demo;
    if (!simulator.isEmpty())
        demo = TDemoDevice::Start(simulator, options.SimArguments, FirstPortNotSetUp(), whyNot);
    if (!demo)
        std::fprintf(stderr, "kavto: %s\n", qPrintable(TDemoDevice::tr("kein simuliertes Gerät: %1").arg(whyNot)));
    return demo;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("kavto"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVTO_VERSION));
    {
        // A core application reads the arguments (taking Qt's core options out
        // of argc and argv, as the QApplication would) and names the program in
        // the usage line; a GUI one would first need a display.
        const QCoreApplication core(argc, argv);
        const TInterfaceTranslation translation;
        if (const std::optional<TCommandLineAnswer> answer = AnswerWithoutDisplay(QCoreApplication::arguments())) {
            Say(*answer);
            return answer->ExitCode;
        }
    }

    QApplication app(argc, argv);
    const TInterfaceTranslation translation;
    const std::variant<TKavtoOptions, TCommandLineAnswer> read = OptionsOrAnswer(QCoreApplication::arguments());
    if (const auto* refusal = std::get_if<TCommandLineAnswer>(&read)) {
        Say(*refusal);
        return refusal->ExitCode;
    }
    const TKavtoOptions& options = std::get<TKavtoOptions>(read);
    // Lets Wayland desktops match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVTO_APP_ID));
    UseLayoutFonts();
    SetApplicationTitle(ApplicationName);

    // Outlives the window, which lets go of its port first.
    std::unique_ptr<TDemoDevice> demo;
    if (options.Sim) {
        demo = StartDemoDevice(options);
        if (!demo)
            return 1;
    }
    TForm1 Form1;
    if (demo)
        Form1.UseDemoDevice(*demo);
    // A signal ends the program as "Beenden" does, also from inside a dialog.
    TStopSignals stopSignals;
    QObject::connect(&stopSignals, &TStopSignals::Stopped, &Form1, [&Form1] {
        Form1.close();
        QCoreApplication::exit(0);
    });
    Form1.show();
    if (!options.MeasurementFile.isEmpty())
        Form1.OpenMeasurement(options.MeasurementFile);
    return app.exec();
}
