#pragma once

#include "DeviceProtocol.h"
#include "Measurement.h"

#include <QPointF>

#include <span>
#include <vector>

// Where a sample shows, on the recorder's chart and in the copy as text: x
// its time in seconds, y its count or, in units, the count's value in the
// channel's unit.
QPointF SamplePoint(const TSample& sample, TChannel channel, bool units);
// SamplePoint of each sample, the value of each count from 0 to 255 worked
// out once: a long recording is drawn again at every repaint.
std::vector<QPointF> SamplePoints(std::span<const TSample> samples, TChannel channel, bool units);
