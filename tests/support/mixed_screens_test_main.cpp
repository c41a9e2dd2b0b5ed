/*
 * Keeps one MixedScreens alive from before the tests until they end.
 */
#include "MixedScreens.h"
#include "TestApplication.h"

int main(int argc, char* argv[])
{
    const MixedScreens screens;
    return RunTestsInApplication(argc, argv);
}
