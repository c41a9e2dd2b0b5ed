/*
 * Hands the command line to RunTestsInApplication and returns its result.
 */
#include "TestApplication.h"

int main(int argc, char* argv[])
{
    return RunTestsInApplication(argc, argv);
}
