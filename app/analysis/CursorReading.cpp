#include "CursorReading.h"

#include "Channels.h"
#include "LocaleNumbers.h"

#include <algorithm>
#include <iterator>

std::optional<std::size_t> NearestReading(const std::vector<TSample>& samples, double seconds)
{
    if (samples.empty())
        return std::nullopt;
    const double ms = seconds * 1000.0;
    const auto later = std::ranges::lower_bound(samples, ms, {}, [](const TSample& s) { return double(s.TimeMs); });
    if (later == samples.begin())
        return 0;
    if (later == samples.end())
        return samples.size() - 1;
    const auto earlier = std::prev(later);
    const bool earlierIsNearer = ms - earlier->TimeMs <= later->TimeMs - ms;
    return static_cast<std::size_t>((earlierIsNearer ? earlier : later) - samples.begin());
}

std::optional<std::size_t> SteppedReading(std::optional<std::size_t> at, TReadingStep step, std::size_t count)
{
    if (count == 0)
        return std::nullopt;
    const std::size_t last = count - 1;
    switch (step) {
    case TReadingStep::First: return 0;
    case TReadingStep::Last: return last;
    case TReadingStep::Next: return at ? std::min(*at + 1, last) : 0;
    case TReadingStep::Previous: return at ? (*at == 0 ? 0 : std::min(*at - 1, last)) : last;
    }
    return at;
}

std::optional<std::size_t> RangeAnchor(std::optional<std::size_t> anchor, std::optional<std::size_t> from,
                                       std::optional<std::size_t> to, bool extend)
{
    if (!extend)
        return std::nullopt;
    return anchor ? anchor : (from ? from : to);
}

QString CursorLabel(const TSample& sample, TChannel channel, bool units, bool missing, const QString& missingText,
                    const QLocale& locale)
{
    const QString time = FormatGeneral(sample.TimeMs / 1000.0, locale) + QStringLiteral(" s");
    const QString value = missing ? missingText
                          : units ? FormatReading(channel, sample.Count, locale).Text.trimmed()
                                  : QString::number(sample.Count);
    return time + QStringLiteral(": ") + value;
}
