#pragma once

#include <functional>

// The system's standard message beep, which marks the end of a stored
// measurement and a refused start.
void MessageBeep();
// Where beeps go instead of the desktop's sound, for as long as it is set;
// an empty function goes back to the desktop.
void UseMessageBeep(std::function<void()> sound);
