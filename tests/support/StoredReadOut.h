#pragma once

#include "StoredMeasurement.h"

// A whole read-out, step after step as the read-out's ticks run them.
inline void ReadOutWhole(TStoredMeasurement& stored, TChannel channel)
{
    stored.StartReadOut(channel);
    while (stored.ReadingOut())
        stored.ReadNextCell();
}
