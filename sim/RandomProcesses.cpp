/*
 * Produces random values only as far as a query's time reaches, carrying state from one query to
 * the next. Both classes draw from the caller's generator, so the order of queries decides which
 * numbers each gets.
 */
#include "RandomProcesses.h"

#include <algorithm>
#include <cmath>

namespace {

Millis randomGap(double meanMs, RandomSource& random)
{
    return static_cast<Millis>(std::exponential_distribution<double>(1.0 / meanMs)(random));
}

double uniform(Bursts::Range range, RandomSource& random)
{
    return std::uniform_real_distribution<double>(range.min, range.max)(random);
}

} // namespace

Drift::Drift(double mean, double spread, double settleMs)
    : mean_(mean), spread_(spread), settleMs_(settleMs), value_(mean)
{
}

double Drift::at(Millis now, RandomSource& random)
{
    if (now <= last_)
        return value_;
    const double keep = std::exp(-static_cast<double>(now - last_) / settleMs_);
    const double kick = std::normal_distribution<double>(0.0, 1.0)(random);
    // The weights keep the long-term spread the same whatever the step, as the squares of keep and
    // of the root add up to 1. After settleMs keep is about 0.37; after a very short step the
    // value hardly moves.
    value_ = mean_ + (value_ - mean_) * keep + spread_ * std::sqrt(1.0 - keep * keep) * kick;
    last_ = now;
    return value_;
}

Bursts::Bursts(double meanGapMs, Range lengthMs, Range strength, RandomSource& random)
    : meanGapMs_(meanGapMs), lengthMs_(lengthMs), strength_(strength),
      nextStart_(randomGap(meanGapMs, random))
{
}

void Bursts::generateUntil(Millis to, RandomSource& random)
{
    while (nextStart_ <= to) {
        const Millis end = nextStart_ + static_cast<Millis>(uniform(lengthMs_, random));
        known_.push_back({nextStart_, end, uniform(strength_, random)});
        // The next burst begins at least 1 ms after this one ends, so bursts never overlap.
        nextStart_ = end + 1 + randomGap(meanGapMs_, random);
    }
}

double Bursts::strongestBetween(Millis from, Millis to, RandomSource& random)
{
    generateUntil(to, random);
    // Bursts that ended before from are gone for good, which is why queries must not go back.
    while (!known_.empty() && known_.front().end < from)
        known_.pop_front();
    double strongest = 0.0;
    for (const Burst& burst : known_) {
        if (burst.start <= to && burst.end >= from)
            strongest = std::max(strongest, burst.strength);
    }
    return strongest;
}
