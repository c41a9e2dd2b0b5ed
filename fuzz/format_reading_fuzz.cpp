// FormatReading over any channel code and any count, in a locale with a point
// and one with a comma: a finite value and a short text that shows it.
#include "Channels.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The widest text: a count of 2^31 in volt, "9.8e7 Volt" in full digits, with room to spare.
constexpr qsizetype kMaxTextLength = 40;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // Mostly a real channel code, so that the conversions get most of the inputs.
    const uint8_t pick = input.Byte();
    const TChannel channel = pick < 0xF0 ? ChannelCodes[pick % ChannelCodes.size()] : input.Raw<int32_t>();
    const int32_t count = input.Raw<int32_t>();

    static const QLocale german(QLocale::German, QLocale::Germany);
    const TReading withPoint = FormatReading(channel, count, QLocale::c());
    const TReading withComma = FormatReading(channel, count, german);

    FuzzCheck(std::isfinite(withPoint.Value), "every count has a finite value");
    FuzzCheck(withPoint.Value == ReadingValue(channel, count), "the reading's value is ReadingValue");
    FuzzCheck(withPoint.Value == withComma.Value, "the locale changes no value");
    FuzzCheck(!withPoint.Text.isEmpty() && withPoint.Text.size() <= kMaxTextLength, "the text is short");
    FuzzCheck(withComma.Text.size() == withPoint.Text.size(), "the locale changes only the separator");
    const bool known = std::find(ChannelCodes.begin(), ChannelCodes.end(), channel) != ChannelCodes.end();
    if (!known) {
        FuzzCheck(withPoint.Text == QStringLiteral("Fehler."), "an unknown channel reads \"Fehler.\"");
        return 0;
    }
    FuzzCheck(!withPoint.Text.contains(u',') && !withComma.Text.contains(u'.'), "each locale has its own separator");
    return 0;
}
