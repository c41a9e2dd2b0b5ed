#include "TestApplication.h"

#include "LayoutFonts.h"
#include "PrivateEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int RunTestsInApplication(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);

    QApplication app(argc, argv);
    UseLayoutFonts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
