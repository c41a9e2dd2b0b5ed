#include "TestProcess.h"

#include <QCoreApplication>

// The main of a suite whose code uses no widget: it links no Qt Widgets either.
int main(int argc, char* argv[])
{
    TTestProcess process;
    QCoreApplication app(argc, argv);
    return process.RunTests(argc, argv);
}
