/*
 * Checks the text table made from a measurement: one line per sample, with the seconds and the
 * value separated by a tab and both given to two decimals in the locale's notation. Each case
 * builds a measurement, has it written as a table, splits that into lines and compares them with
 * the expected ones. A flag chooses between counts and converted values.
 */
#include "CopyTable.h"
#include "DeviceProtocol.h"
#include "Locales.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>
#include <vector>

namespace {

// The lines of a table; every one of them must end in CR LF.
QStringList Lines(const QString& table)
{
    EXPECT_TRUE(table.endsWith("\r\n"));
    QStringList lines = table.split("\r\n");
    // The split leaves an empty piece after the final CR LF, which is no line of the table:
    // "a\r\nb\r\n" gives "a", "b" and "".
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
    return lines;
}

struct TableCase {
    const char* name;
    TMeasurementKind kind;
    TChannel channel;
    // Time in milliseconds, then the count: {250, -3} becomes 0.25 and -3.00.
    std::vector<TSample> samples;
    bool units;
    QLocale locale;
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TableCase.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class CopyTable : public testing::TestWithParam<TableCase> {};

TEST_P(CopyTable, GivesALinePerSampleOfSecondsAndValue)
{
    const TableCase& c = GetParam();
    const TMeasurement measurement{.Kind = c.kind, .Channel = c.channel, .Samples = c.samples, .RestartsMs = {}, .Ended = {}};
    EXPECT_EQ(Lines(MeasurementTable(measurement, c.units, c.locale)), c.lines);
}

// The time is rounded, not cut off: 86399999 ms are 86399.999 s and show as 86400,00, without a
// thousands separator. The case names become part of the test names, so they must be unique and
// hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Tables, CopyTable,
    testing::Values(
        // Readings two seconds apart, one missing (-1, on noise -3).
        TableCase{"StoredCounts", TMeasurementKind::Stored, chNoise, {{0, 0}, {2000, -1}, {4000, -3}, {120000, 255}},
                  false, GermanNumbers, {"0,00\t0,00", "2,00\t-1,00", "4,00\t-3,00", "120,00\t255,00"}},
        TableCase{"DecimalPoint", TMeasurementKind::Stored, chNoise, {{250, -3}, {15000, 255}}, false, QLocale::c(),
                  {"0.25\t-3.00", "15.00\t255.00"}},
        TableCase{"RecordedCounts", TMeasurementKind::Recorded, chTemperature, {{0, 128}, {20, 20}, {86399999, 255}},
                  false, GermanNumbers, {"0,00\t128,00", "0,02\t20,00", "86400,00\t255,00"}},
        // 25.012, -18.613 and 164.538 degrees Celsius.
        TableCase{"RecordedDegrees", TMeasurementKind::Recorded, chTemperature, {{0, 128}, {20, 20}, {86399999, 255}},
                  true, GermanNumbers, {"0,00\t25,01", "0,02\t-18,61", "86400,00\t164,54"}},
        TableCase{"RecordedInput", TMeasurementKind::Recorded, chInput, {{0, 249}, {40, 1}}, true, QLocale::c(),
                  {"0.00\t1.00", "0.04\t0.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares with the empty text directly, because Lines would demand a closing CR LF.
TEST(CopyTableOfNothing, IsNoText)
{
    EXPECT_EQ(MeasurementTable(TMeasurement{}, false, GermanNumbers), "");
    EXPECT_EQ(MeasurementTable(TMeasurement{}, true, GermanNumbers), "");
}

} // namespace
