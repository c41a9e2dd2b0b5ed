/*
 * Stamps each byte with its arrival when it is put, in times that never decrease, so readers need
 * to look only at the front of the queue.
 */
#include "PacedLine.h"

#include <algorithm>

PacedLine::PacedLine(Clock::duration byteTime)
    : byteTime_(byteTime)
{
}

void PacedLine::put(std::uint8_t byte, Clock::time_point now)
{
    // An idle line starts the byte now, a busy one when it falls free.
    wireFreeAt_ = std::max(wireFreeAt_, now) + byteTime_;
    onWire_.push_back({byte, wireFreeAt_});
}

std::vector<PacedLine::Arrival> PacedLine::takeArrived(Clock::time_point now)
{
    std::vector<Arrival> arrived;
    while (!onWire_.empty() && onWire_.front().at <= now) {
        arrived.push_back(onWire_.front());
        onWire_.pop_front();
    }
    return arrived;
}

std::optional<PacedLine::Clock::time_point> PacedLine::nextArrival() const
{
    if (onWire_.empty())
        return std::nullopt;
    return onWire_.front().at;
}
