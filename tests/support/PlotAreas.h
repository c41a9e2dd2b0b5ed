#pragma once

#include "ChartScale.h"

// The plot areas of the two 300 x 200 charts. The X axis runs along row 150
// from column 60, the Y axis along column 60 from row 150 up to 30; the
// logger's chart keeps 30 pixels of margin on the right (210 wide), the
// recorder's 60 (180 wide).
inline constexpr TPlotArea LoggerArea{60, 30, 210, 120};
inline constexpr TPlotArea RecorderArea{60, 30, 180, 120};
