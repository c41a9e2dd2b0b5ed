/*
 * Turns each reply into zero or more bytes in one queue, ordered by due time, which the caller
 * drains with takeDue; nextDue says when to come back. The fate of a reply is drawn when it goes
 * in, but whether the device is away is judged for the moment a byte comes due. All times come
 * from the caller.
 */
#include "FaultyLine.h"

#include "LinkTimings.h"
#include "PacedLine.h"

#include <algorithm>
#include <cmath>

// A late reply comes after the link's read has given up on it.
static_assert(FaultyLine::kLateMin > std::chrono::milliseconds(ReadLimitMs));

namespace {

FaultyLine::Clock::duration Seconds(double seconds)
{
    return std::chrono::duration_cast<FaultyLine::Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

FaultyLine::FaultyLine(const LineFaults& faults, std::uint32_t seed, Clock::time_point start)
    : faults_(faults), start_(start)
{
    // Apart from the sensors' generator, which is seeded with the bare seed.
    std::seed_seq sequence{seed, 0x46u};
    random_.seed(sequence);
}

// With awaySeconds 5 and awayEverySeconds 20 the device is away from 20 to 25 s, 40 to 45 s and so
// on; with 5 and 0 it is away once, from 5 to 10 s.
bool FaultyLine::away(Clock::time_point now) const
{
    if (faults_.awaySeconds <= 0)
        return false;
    const double every = faults_.awayEverySeconds > 0 ? faults_.awayEverySeconds : faults_.awaySeconds;
    const double since = std::chrono::duration<double>(now - start_).count();
    if (since < every)
        return false;
    if (faults_.awayEverySeconds <= 0)
        return since < 2 * faults_.awaySeconds;
    return std::fmod(since, every) < faults_.awaySeconds;
}

bool FaultyLine::listening(Clock::time_point now) const { return !away(now) && now >= streamEnd_; }

void FaultyLine::reply(std::uint8_t byte, Clock::time_point now)
{
    ++replies_;
    if (faults_.streamSeconds > 0 && replies_ % kRepliesPerStream == 0) {
        stream(now);
        return;
    }
    // One draw is compared with the running sums of the shares, so the fates exclude each other:
    // with shares 0.1, 0.2 and 0.3, a draw of 0.25 gives garbage, 0.5 a late reply and 0.7 the
    // byte as it is.
    const double draw = std::uniform_real_distribution<double>(0, 1)(random_);
    if (draw < faults_.dropShare)
        return;
    if (draw < faults_.dropShare + faults_.garbageShare) {
        const int count = std::uniform_int_distribution<int>(1, kMaxGarbageBytes)(random_);
        for (int i = 0; i < count; ++i)
            put(randomByte(), now);
        return;
    }
    if (draw < faults_.dropShare + faults_.garbageShare + faults_.lateShare) {
        const auto lateBy = std::uniform_int_distribution<Clock::rep>(kLateMin.count(), kLateMax.count())(random_);
        put(byte, now + Clock::duration(lateBy));
        return;
    }
    put(byte, now);
}

void FaultyLine::stream(Clock::time_point now)
{
    const auto length = Seconds(faults_.streamSeconds);
    // The stream starts behind bytes still held back; otherwise put would move its first bytes all
    // to one moment and break the pace.
    Clock::time_point at = std::max(now, due_.empty() ? now : due_.back().at);
    for (const Clock::time_point end = at + length; at < end; at += Kavto9600ByteTime)
        put(randomByte(), at);
    streamEnd_ = at;
}

void FaultyLine::put(std::uint8_t byte, Clock::time_point at)
{
    // One wire: nothing overtakes a byte that is held back.
    if (!due_.empty())
        at = std::max(at, due_.back().at);
    due_.push_back({at, byte});
}

std::uint8_t FaultyLine::randomByte() { return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random_)); }

std::vector<std::uint8_t> FaultyLine::takeDue(Clock::time_point now)
{
    std::vector<std::uint8_t> bytes;
    while (!due_.empty() && due_.front().at <= now) {
        // Judged at the byte's due time rather than at now, so a caller that comes late loses the
        // same bytes.
        if (!away(due_.front().at))
            bytes.push_back(due_.front().byte);
        due_.pop_front();
    }
    return bytes;
}

std::optional<FaultyLine::Clock::time_point> FaultyLine::nextDue() const
{
    if (due_.empty())
        return std::nullopt;
    return due_.front().at;
}
