#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// A duration of the recorder: its text in the duration list, as written
// (RecorderDurationText gives it in the user's language), how long a
// recording lasts, how many samples it keeps at most, and the chart's X grid
// step in seconds (0: ten steps over the range).
struct TRecorderRow {
    const char* Caption = "";
    std::int32_t DurationMs = 0;
    std::int32_t Capacity = 0;
    std::int32_t Xdiv = 0;

    std::int32_t IntervalMs() const { return DurationMs / Capacity; }
    // The chart's X range: the duration in whole seconds.
    double XmaxSeconds() const { return DurationMs / 1000; }
};

// The duration list, in item order.
inline constexpr std::array<TRecorderRow, 23> RecorderSchedule{{
    {QT_TRANSLATE_NOOP("RecorderDurations", "   1 Sekunde"), 1000, 50, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   2 Sekunden"), 2000, 100, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   5 Sekunden"), 5000, 250, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 10 Sekunden"), 10000, 500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 20 Sekunden"), 20000, 1000, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 30 Sekunden"), 30000, 1000, 2},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 50 Sekunden"), 50000, 1000, 5},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 60 Sekunden"), 60000, 1000, 5},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   2 Minuten"), 120000, 1000, 10},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   5 Minuten"), 300000, 1000, 30},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 10 Minuten"), 600000, 1000, 50},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 20 Minuten"), 1200000, 1500, 100},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 30 Minuten"), 1800000, 1500, 200},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 50 Minuten"), 3000000, 1500, 500},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 60 Minuten"), 3600000, 1500, 600},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   2 Stunden"), 7200000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   3 Stunden"), 10800000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   4 Stunden"), 14400000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   6 Stunden"), 21600000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", "   8 Stunden"), 28800000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 10 Stunden"), 36000000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 12 Stunden"), 43200000, 1500, 0},
    {QT_TRANSLATE_NOOP("RecorderDurations", " 24 Stunden"), 86400000, 1500, 0},
}};

// Room for the largest recording of the list.
inline constexpr std::size_t RecorderSampleRoom = 1500;

// The text of a duration in the list, in the user's language.
QString RecorderDurationText(const TRecorderRow& row);
// The row at a list index; an index outside the list takes its nearest end.
TRecorderRow RecorderRow(int durationIndex);
// The list index of a recording's duration; none for one the list does not offer.
std::optional<int> RecorderDurationIndex(std::int64_t durationMs);
