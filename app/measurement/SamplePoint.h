#pragma once

#include "DeviceProtocol.h"
#include "Measurement.h"

#include <QPointF>

// Where a sample shows, on the recorder's chart and in the copy as text: x
// its time in seconds, y its count or, in units, the count's value in the
// channel's unit.
QPointF SamplePoint(const TSample& sample, TChannel channel, bool units);
