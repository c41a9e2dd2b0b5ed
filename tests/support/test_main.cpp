#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Every test process runs Qt without a display and keeps its settings in a
// directory of its own, so no test ever reads or writes the user's KAVTO.INI.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
