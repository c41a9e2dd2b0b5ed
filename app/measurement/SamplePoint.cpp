#include "SamplePoint.h"

#include "Channels.h"

QPointF SamplePoint(const TSample& sample, TChannel channel, bool units)
{
    const double value = units ? ReadingValue(channel, sample.Count) : sample.Count;
    return {sample.TimeMs / 1000.0, value};
}
