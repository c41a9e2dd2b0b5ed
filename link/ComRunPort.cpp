/*
 * Holds one number and path in memory; clearing stores 0 and an empty path, so every lookup yields
 * empty.
 */
#include "ComRunPort.h"

namespace {

int runNumber = 0;
QString runPath;

} // namespace

void SetComRunPort(int number, const QString& path)
{
    runNumber = number;
    runPath = path;
}

void ClearComRunPort() { SetComRunPort(0, QString()); }

QString ComRunPortPath(int number) { return number == runNumber ? runPath : QString(); }
