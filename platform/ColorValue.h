#pragma once

#include <cstdint>

// Colours as the window's layout gives them: 0x00BBGGRR for plain colours, or
// 0x80000000 plus a system colour index for the desktop's own colours. Without
// Qt Gui, for the widget-free code that picks colours.
using TColor = std::int32_t;
