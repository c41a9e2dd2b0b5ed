/*
 * Checks how an index in the logger's list of durations becomes an interval count, a summary text
 * and a range with its unit. Each table row looks up the interval once and derives the text and
 * the range from that same object, so a wrong count shows in all of them. Separate tests hold the
 * lower limit of the count and indexes beyond the list.
 */
#include "LoggerSchedule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The count is in sixteenths of a second and is split into two bytes. Index 9 has 480 = 1 * 256 +
// 224, so 480 / 16 = 30 s between readings and 60 * 30 = 1800 s in all.
struct DurationRow {
    int index;
    int count;
    int high;
    int low;
    const char* duration; // as a German locale writes them
    const char* interval;
    double xmax;
    const char* unit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DurationRow.
void PrintTo(const DurationRow& row, std::ostream* out) { *out << "index " << row.index; }

class LoggerDurationRow : public testing::TestWithParam<DurationRow> {};

TEST_P(LoggerDurationRow, GivesCountLabelAndRange)
{
    const DurationRow& row = GetParam();
    const TLoggerInterval interval = LoggerIntervalCount(row.index);
    EXPECT_EQ(interval.Count(), row.count);
    EXPECT_EQ(interval.High, row.high);
    EXPECT_EQ(interval.Low, row.low);

    const auto summary = [](QString duration, QString interval) {
        return "60 Messpunkte, Dauer " + duration + " s, Intervall " + interval + " s";
    };
    // The long durations also pin that no thousands separator appears: "86400", not "86.400".
    EXPECT_EQ(LoggerSummary(interval, QLocale(QLocale::German, QLocale::Germany)),
              summary(row.duration, row.interval));
    EXPECT_EQ(LoggerSummary(interval, QLocale::c()),
              summary(QString(row.duration).replace(',', '.'), QString(row.interval).replace(',', '.')));

    // The unit changes only above 60: 60 s stays "Sekunden" and 3600 s is 60 "Minuten", but 7200 s
    // becomes 2 "Stunden".
    const TLoggerRange range = LoggerRange(interval.DurationSeconds());
    EXPECT_EQ(range.Xmax, row.xmax);
    EXPECT_EQ(range.Unit, row.unit);
}

INSTANTIATE_TEST_SUITE_P(
    AllDurations, LoggerDurationRow,
    testing::Values(
        DurationRow{0, 2, 0, 2, "7,5", "0,125", 7.5, "Sekunden"},
        DurationRow{1, 4, 0, 4, "15", "0,25", 15, "Sekunden"},
        DurationRow{2, 8, 0, 8, "30", "0,5", 30, "Sekunden"},
        DurationRow{3, 12, 0, 12, "45", "0,75", 45, "Sekunden"},
        DurationRow{4, 16, 0, 16, "60", "1", 60, "Sekunden"},
        DurationRow{5, 32, 0, 32, "120", "2", 2, "Minuten"},
        DurationRow{6, 80, 0, 80, "300", "5", 5, "Minuten"},
        DurationRow{7, 160, 0, 160, "600", "10", 10, "Minuten"},
        DurationRow{8, 320, 1, 64, "1200", "20", 20, "Minuten"},
        DurationRow{9, 480, 1, 224, "1800", "30", 30, "Minuten"},
        DurationRow{10, 720, 2, 208, "2700", "45", 45, "Minuten"},
        DurationRow{11, 960, 3, 192, "3600", "60", 60, "Minuten"},
        DurationRow{12, 1920, 7, 128, "7200", "120", 2, "Stunden"},
        DurationRow{13, 2880, 11, 64, "10800", "180", 3, "Stunden"},
        DurationRow{14, 3840, 15, 0, "14400", "240", 4, "Stunden"},
        DurationRow{15, 5760, 22, 128, "21600", "360", 6, "Stunden"},
        DurationRow{16, 7680, 30, 0, "28800", "480", 8, "Stunden"},
        DurationRow{17, 9600, 37, 128, "36000", "600", 10, "Stunden"},
        DurationRow{18, 11520, 45, 0, "43200", "720", 12, "Stunden"},
        DurationRow{19, 23040, 90, 0, "86400", "1440", 24, "Stunden"}),
    [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST(LoggerInterval, IsNeverZero)
{
    // Sixty intervals of one sixteenth of a second take 3750 ms; shorter durations, even 0, still
    // give a count of 1.
    for (const std::int32_t ms : {0, 3749}) {
        const TLoggerInterval interval = LoggerIntervalOf(ms);
        EXPECT_EQ(interval.High, 0) << ms;
        EXPECT_EQ(interval.Low, 1) << ms;
    }
    EXPECT_EQ(LoggerIntervalOf(3750).Count(), 1);
    EXPECT_EQ(LoggerIntervalOf(7500).Count(), 1); // why the shortest duration is held as 10000 ms
}

TEST(LoggerInterval, IndexOutsideTheListTakesTheNearestEnd)
{
    EXPECT_EQ(LoggerIntervalCount(-1).Count(), 2);
    EXPECT_EQ(LoggerIntervalCount(20).Count(), 23040);
}

} // namespace
