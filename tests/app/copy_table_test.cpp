#include "CopyTable.h"
#include "LoggerSchedule.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <vector>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

// The lines of a table; every one of them must end in CR LF.
QStringList Lines(const QString& table)
{
    EXPECT_TRUE(table.endsWith("\r\n"));
    QStringList lines = table.split("\r\n");
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
    return lines;
}

TEST(CopyTable, LoggerTimesFollowTheIntervalOfTheChosenDuration)
{
    std::array<std::int32_t, 61> readings{};
    readings[1] = -1;
    readings[2] = -3;
    readings[60] = 255;

    const QStringList twoMinutes = Lines(LoggerTable(readings, LoggerIntervalCount(5).Seconds(), German));
    ASSERT_EQ(twoMinutes.size(), 61);
    EXPECT_EQ(twoMinutes[0], "0,00\t0,00");
    EXPECT_EQ(twoMinutes[1], "2,00\t-1,00");
    EXPECT_EQ(twoMinutes[2], "4,00\t-3,00");
    EXPECT_EQ(twoMinutes[60], "120,00\t255,00");

    const QStringList fifteenSeconds = Lines(LoggerTable(readings, LoggerIntervalCount(1).Seconds(), German));
    EXPECT_EQ(fifteenSeconds[1], "0,25\t-1,00");
    EXPECT_EQ(fifteenSeconds[60], "15,00\t255,00");

    const QStringList withPoint = Lines(LoggerTable(readings, LoggerIntervalCount(0).Seconds(), QLocale::c()));
    EXPECT_EQ(withPoint[2], "0.25\t-3.00");
}

TEST(CopyTable, RecorderRowsAreTheirPointsAndAnEmptyRecordingIsNoText)
{
    const std::vector<QPointF> points = {{0, 128}, {0.02, 23.456}, {86399.999, -10.006}};
    EXPECT_EQ(Lines(RecorderTable(points, German)),
              (QStringList{"0,00\t128,00", "0,02\t23,46", "86400,00\t-10,01"}));
    EXPECT_EQ(RecorderTable({}, German), "");
}

} // namespace
