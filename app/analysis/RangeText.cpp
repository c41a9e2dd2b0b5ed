#include "RangeText.h"

#include "LocaleNumbers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ShownDigits = 4;
constexpr int MostDecimals = 9;
const QString None = QStringLiteral("–");

QString Text(const char* source) { return QCoreApplication::translate("RangeFigures", source); }

} // namespace

QString SignificantText(double value, int digits, const QLocale& locale)
{
    if (value == 0 || !std::isfinite(value))
        return FormatGeneral(value, locale);
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const double scale = std::pow(10.0, std::clamp(digits - 1 - exponent, 0, MostDecimals));
    return FormatGeneral(std::round(value * scale) / scale, locale);
}

QStringList RangeFigureLines(const TRangeFigures& figures, const QLocale& locale)
{
    const auto number = [&locale](double value) { return SignificantText(value, ShownDigits, locale); };
    const auto optional = [&number](const std::optional<double>& value) { return value ? number(*value) : None; };
    const QString missing = Text(QT_TRANSLATE_NOOP("RangeFigures", "%1 ohne Antwort")).arg(figures.Missing);
    if (!figures.Values)
        return {missing};
    const TValueFigures& values = *figures.Values;
    QStringList lines;
    lines << QStringLiteral("Δt = %1 s   Δ = %2").arg(number(values.DeltaSeconds), number(values.DeltaValue));
    lines << (figures.Missing > 0 ? QStringLiteral("n = %1   (%2)").arg(values.Count).arg(missing)
                                  : QStringLiteral("n = %1").arg(values.Count));
    lines << QStringLiteral("Min = %1   Max = %2").arg(number(values.Minimum), number(values.Maximum));
    lines << Text(QT_TRANSLATE_NOOP("RangeFigures", "Mittelwert = %1   s = %2"))
                 .arg(number(values.Mean), optional(values.StandardDeviation));
    if (values.Line) {
        lines << Text(QT_TRANSLATE_NOOP("RangeFigures", "Steigung = %1 /s ± %2"))
                     .arg(number(values.Line->Slope), optional(values.Line->SlopeError));
        lines << Text(QT_TRANSLATE_NOOP("RangeFigures", "Achsenabschnitt = %1   r² = %2"))
                     .arg(number(values.Line->Intercept), optional(values.Line->RSquared));
    }
    return lines;
}
