#pragma once

// Runs the suite's tests inside a Qt application: offscreen unless a display
// is asked for, with a settings directory of its own and the layout's fonts.
int RunTestsInApplication(int argc, char* argv[]);
