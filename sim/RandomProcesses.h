#pragma once

#include "DeviceTime.h"

#include <deque>
#include <random>

using RandomSource = std::mt19937;

// A quantity that wanders around its mean and is pulled back towards it (an
// Ornstein-Uhlenbeck process): over long times it stays within about `spread`
// of the mean, and it forgets where it was after about `settleMs`. Sampled
// lazily, so it costs nothing between readings; times must not go backwards
// (an earlier time gives the latest value).
class Drift {
public:
    Drift(double mean, double spread, double settleMs);
    double at(Millis now, RandomSource& random);

private:
    double mean_;
    double spread_;
    double settleMs_;
    double value_;
    Millis last_ = 0;
};

// Happenings at random moments (a Poisson process): a shadow over the light
// sensor, a shout in the classroom, a closed contact at the input. Each lasts
// a while and has a strength of its own. Queries must not go back in time.
class Bursts {
public:
    struct Range {
        double min;
        double max;
    };
    Bursts(double meanGapMs, Range lengthMs, Range strength, RandomSource& random);

    // The strongest burst that overlaps [from, to], or 0 when there is none.
    double strongestBetween(Millis from, Millis to, RandomSource& random);
    double strengthAt(Millis t, RandomSource& random) { return strongestBetween(t, t, random); }

private:
    struct Burst {
        Millis start;
        Millis end;
        double strength;
    };
    void generateUntil(Millis to, RandomSource& random);

    double meanGapMs_;
    Range lengthMs_;
    Range strength_;
    Millis nextStart_;
    std::deque<Burst> known_;
};
