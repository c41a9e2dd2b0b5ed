#pragma once

#include <QString>

// One COM number that means another device for this run only, ahead of the
// settings file: the simulated device of "kavto --sim". Nothing of it is
// stored, so the user's own settings stay as they are.

// From now on COMn opens path, in place of an earlier such port.
void SetComRunPort(int number, const QString& path);
// COMn means what the settings say again.
void ClearComRunPort();
// The path COMn opens for this run only, empty when it has none.
QString ComRunPortPath(int number);
