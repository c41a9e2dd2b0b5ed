#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "Kavto.h"
#include "LayoutFonts.h"
#include "StopSignals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("kavto"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVTO_VERSION));
    AnswerHelpAndVersion(argc, argv);

    QApplication app(argc, argv);
    RefuseUnknownOptions();
    // Lets Wayland desktops match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVTO_APP_ID));
    UseLayoutFonts();
    SetApplicationTitle("Kavto Eins");

    TForm1 Form1;
    // A signal ends the program as "Beenden" does, also from inside a dialog.
    TStopSignals stopSignals;
    QObject::connect(&stopSignals, &TStopSignals::Stopped, &Form1, [&Form1] {
        Form1.close();
        QCoreApplication::exit(0);
    });
    Form1.show();
    return app.exec();
}
