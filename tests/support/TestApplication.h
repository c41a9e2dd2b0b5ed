#pragma once

// Runs the suite's tests inside a Qt application with widgets (TTestProcess)
// and the layout's fonts.
int RunTestsInApplication(int argc, char* argv[]);
