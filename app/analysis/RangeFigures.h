#pragma once

#include <cstddef>
#include <optional>
#include <span>

// A reading as the analysis takes it: its time in seconds and its value in
// what the chart shows (counts, or the channel's unit).
struct TReadingPoint {
    double Seconds = 0;
    double Value = 0;

    bool operator==(const TReadingPoint&) const = default;
};

// The least-squares straight line of value against time.
struct TFittedLine {
    // In the shown unit per second, with its standard error; none for two
    // readings, which the line passes through.
    double Slope = 0;
    std::optional<double> SlopeError;
    double Intercept = 0;
    // None for a flat range, whose value does not vary at all.
    std::optional<double> RSquared;

    double ValueAt(double seconds) const { return Intercept + Slope * seconds; }
};

// What the readings with a value in a range hold.
struct TValueFigures {
    std::size_t Count = 0;
    // From the range's first reading with a value to its last.
    double DeltaSeconds = 0;
    double DeltaValue = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Mean = 0;
    // With n - 1; none for one reading.
    std::optional<double> StandardDeviation;
    // None for fewer than two readings.
    std::optional<TFittedLine> Line;
};

struct TRangeFigures {
    // Readings without a reply, left out of every figure.
    std::size_t Missing = 0;
    // None when every reading of the range is missing.
    std::optional<TValueFigures> Values;
};

// The figures of a range of readings in their order, none where one is
// missing. Sums are taken about the first reading and then about the means,
// so that readings deep in a long measurement keep their digits.
TRangeFigures RangeFigures(std::span<const std::optional<TReadingPoint>> readings);
