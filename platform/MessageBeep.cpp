/*
 * Plays each beep through the function last given to UseMessageBeep, or as the desktop's when that
 * is empty.
 */
#include "MessageBeep.h"

#include <QApplication>

#include <utility>

namespace {

std::function<void()>& StandIn()
{
    static std::function<void()> sound;
    return sound;
}

} // namespace

void MessageBeep()
{
    if (StandIn())
        StandIn()();
    else
        QApplication::beep();
}

void UseMessageBeep(std::function<void()> sound) { StandIn() = std::move(sound); }
