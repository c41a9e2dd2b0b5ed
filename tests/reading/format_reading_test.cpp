/*
 * Checks how a channel's raw count becomes a number and a display text. The tables share one test,
 * which compares ReadingValue and FormatReading with the same expected value and checks the text
 * once with a point and once with a German comma. The tests after them cover unknown channels,
 * extreme counts on the channels in ChannelCodes, and a locale whose minus sign and digit grouping
 * must stay out of the text.
 */
#include "Channels.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// Its magnitude, 2147483648, does not fit in a signed 32-bit number, so code that drops the sign
// has to widen the count first.
constexpr std::int32_t MinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MaxCount = std::numeric_limits<std::int32_t>::max();

struct ReadingCase {
    TChannel channel;
    std::int32_t count;
    double value;
    const char* text; // with "." as the decimal separator
};

std::ostream& operator<<(std::ostream& out, const ReadingCase& c)
{
    return out << "channel " << c.channel << ", count " << c.count;
}

class FormatReadingTable : public testing::TestWithParam<ReadingCase> {};

TEST_P(FormatReadingTable, GivesValueAndTextWithTheLocalesSeparator)
{
    const ReadingCase& c = GetParam();
    const QString pointText = QString::fromUtf8(c.text);

    EXPECT_DOUBLE_EQ(ReadingValue(c.channel, c.count), c.value);

    const TReading withPoint = FormatReading(c.channel, c.count, QLocale::c());
    EXPECT_DOUBLE_EQ(withPoint.Value, c.value);
    EXPECT_EQ(withPoint.Text, pointText);

    // German: comma as separator, and a thousands separator the text must not take.
    const TReading withComma = FormatReading(c.channel, c.count, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(withComma.Value, c.value);
    // replace changes the string it is called on, so it works on a copy.
    EXPECT_EQ(withComma.Text, QString(pointText).replace(u'.', u','));
}

// The value is the count's magnitude / 255 * 4.4: -7 gives about 0.1208, shown as 0.12.
INSTANTIATE_TEST_SUITE_P(
    Voltage, FormatReadingTable,
    testing::Values(ReadingCase{chVoltage, 0, 0.0, "0.00 Volt"},
                    ReadingCase{chVoltage, 128, 2.2086274509803925, "2.21 Volt"},
                    ReadingCase{chVoltage, 255, 4.4, "4.40 Volt"},
                    ReadingCase{chVoltage, -7, 7 / 255.0 * 4.4, "0.12 Volt"}));

// The number is rounded to a whole one and padded to six characters. From a magnitude of 253 on
// the value stays the same, also for MinCount, whose sign is dropped.
INSTANTIATE_TEST_SUITE_P(
    Light, FormatReadingTable,
    testing::Values(ReadingCase{chLight, 0, 0.0, "     0 Lux"},
                    ReadingCase{chLight, 1, 0.5480565251920612, "     1 Lux"},
                    ReadingCase{chLight, 128, 162.01769180055985, "   162 Lux"},
                    ReadingCase{chLight, 252, 38842.71206076751, " 38843 Lux"},
                    ReadingCase{chLight, 253, 49462.88936056869, " 49463 Lux"},
                    ReadingCase{chLight, 254, 49462.88936056869, " 49463 Lux"},
                    ReadingCase{chLight, 255, 49462.88936056869, " 49463 Lux"},
                    ReadingCase{chLight, 765, 49462.88936056869, " 49463 Lux"},
                    ReadingCase{chLight, MaxCount, 49462.88936056869, " 49463 Lux"},
                    ReadingCase{chLight, MinCount, 49462.88936056869, " 49463 Lux"}));

// Count 0 reads as 1, and those above 253 read as 253. The number is padded to five characters,
// and a small negative value keeps its sign when it rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Temperature, FormatReadingTable,
    testing::Values(ReadingCase{chTemperature, 0, -57.793201900142435, "-57.8 °C"},
                    ReadingCase{chTemperature, 1, -57.793201900142435, "-57.8 °C"},
                    ReadingCase{chTemperature, 54, -0.027497580625038154, " -0.0 °C"},
                    ReadingCase{chTemperature, 128, 25.01206612163446, " 25.0 °C"},
                    ReadingCase{chTemperature, 253, 164.53754333917544, "164.5 °C"},
                    ReadingCase{chTemperature, 254, 164.53754333917544, "164.5 °C"},
                    ReadingCase{chTemperature, 255, 164.53754333917544, "164.5 °C"},
                    ReadingCase{chTemperature, 765, 164.53754333917544, "164.5 °C"}));

// The values follow 10 * count / (255 - count): 15 gives 150 / 240 = 0.625. Count 255 would divide
// by zero and takes the value of 254, and 0 takes that of 1. Above 255 the divisor turns negative
// and so does the value: 765 gives 7650 / -510 = -15.
INSTANTIATE_TEST_SUITE_P(
    Resistance, FormatReadingTable,
    testing::Values(ReadingCase{chResistance, 0, 0.03937007874015748, "0.04 k"},
                    ReadingCase{chResistance, 1, 0.03937007874015748, "0.04 k"},
                    // Exactly halfway between two shown values: rounds away from zero.
                    ReadingCase{chResistance, 15, 0.625, "0.63 k"},
                    ReadingCase{chResistance, 128, 10.078740157480315, "10.08 k"},
                    ReadingCase{chResistance, 254, 2540.0, "2540.00 k"},
                    ReadingCase{chResistance, 255, 2540.0, "2540.00 k"},
                    ReadingCase{chResistance, 256, -2560.0, "-2560.00 k"},
                    ReadingCase{chResistance, 765, -15.0, "-15.00 k"}));

// The magnitude is padded to three characters, and longer numbers take the room they need.
INSTANTIATE_TEST_SUITE_P(
    Noise, FormatReadingTable,
    testing::Values(ReadingCase{chNoise, 5, 5.0, "Lärm:   5"},
                    ReadingCase{chNoise, 765, 765.0, "Lärm: 765"},
                    ReadingCase{chNoise, 1000, 1000.0, "Lärm: 1000"},
                    ReadingCase{chNoise, MinCount, 2147483648.0, "Lärm: 2147483648"}));

// One count is worth 0.04 V: 255 * 0.04 = 10.2.
INSTANTIATE_TEST_SUITE_P(
    Battery, FormatReadingTable,
    testing::Values(ReadingCase{chBattery, 100, 4.0, "4.00 V"},
                    ReadingCase{chBattery, 255, 10.2, "10.20 V"}));

// The magnitude decides: 0 and 1 read as 0, the larger ones here as 1, and so does -2.
INSTANTIATE_TEST_SUITE_P(
    Input, FormatReadingTable,
    testing::Values(ReadingCase{chInput, 0, 0.0, "0"},
                    ReadingCase{chInput, 1, 0.0, "0"},
                    ReadingCase{chInput, 2, 1.0, "1"},
                    ReadingCase{chInput, 255, 1.0, "1"},
                    ReadingCase{chInput, 765, 1.0, "1"},
                    ReadingCase{chInput, -2, 1.0, "1"}));

TEST(FormatReading, UnknownChannelShowsFehlerWithTheCountsMagnitude)
{
    struct {
        TChannel channel;
        std::int32_t count;
        double value;
    } const cases[] = {{19, 5, 5.0}, {27, -300, 300.0}, {0, MinCount, 2147483648.0}, {-21, 128, 128.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", count " << c.count);
        const TReading reading = FormatReading(c.channel, c.count, QLocale(QLocale::German, QLocale::Germany));
        // The point in this text is a full stop, not a decimal separator, so it stays under a
        // German locale too.
        EXPECT_EQ(reading.Text, QStringLiteral("Fehler."));
        EXPECT_DOUBLE_EQ(reading.Value, c.value);
    }
}

TEST(FormatReading, EveryChannelGivesAFiniteValueAndNeverFehlerForAnyCount)
{
    // Holds the edges of the ranges in the tables above, among them 255, where the resistance
    // formula would divide by zero.
    const std::int32_t counts[] = {MinCount, -765, -256, -255, -1, 0, 1, 2, 127, 253, 254, 255, 256, 510, 765, MaxCount};
    for (const TChannel channel : ChannelCodes) {
        for (const std::int32_t count : counts) {
            SCOPED_TRACE(testing::Message() << "channel " << channel << ", count " << count);
            const TReading reading = FormatReading(channel, count, QLocale::c());
            EXPECT_TRUE(std::isfinite(reading.Value));
            EXPECT_NE(reading.Text, QStringLiteral("Fehler."));
            EXPECT_FALSE(reading.Text.contains(u"nan", Qt::CaseInsensitive));
            EXPECT_FALSE(reading.Text.contains(u"inf", Qt::CaseInsensitive));
        }
    }
}

TEST(FormatReading, TakesOnlyTheSeparatorFromTheLocale)
{
    // Swedish writes a comma, a Unicode minus and a space between thousands;
    // the reading keeps the plain "-" and no thousands separator.
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    EXPECT_EQ(FormatReading(chTemperature, 1, swedish).Text, QStringLiteral("-57,8 °C"));
    EXPECT_EQ(FormatReading(chResistance, 256, swedish).Text, QStringLiteral("-2560,00 k"));
    EXPECT_EQ(FormatReading(chLight, 253, swedish).Text, QStringLiteral(" 49463 Lux"));
}

} // namespace
