/*
 * Sets up the environment, the Qt application and the fonts, then runs the tests.
 */
#include "TestApplication.h"

#include "LayoutFonts.h"
#include "TestProcess.h"

#include <QApplication>

int RunTestsInApplication(int argc, char* argv[])
{
    TTestProcess process;
    QApplication app(argc, argv);
    UseLayoutFonts();
    return process.RunTests(argc, argv);
}
