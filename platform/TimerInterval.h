#pragma once

#include <QTimer>

// A Windows timer handed the interval it already has keeps running on its
// old phase, while QTimer::setInterval restarts the count even then. Handlers
// that set the interval on every tick must not lose their pace to that.
inline void SetTimerInterval(QTimer& timer, int ms)
{
    if (timer.interval() != ms)
        timer.setInterval(ms);
}
