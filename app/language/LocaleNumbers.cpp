/*
 * Formats numbers with a point first, then puts the locale's decimal separator in its place.
 */
#include "LocaleNumbers.h"

namespace {

QString WithLocaleSeparator(QString text, const QLocale& locale)
{
    const QString separator = locale.decimalPoint();
    if (!separator.isEmpty())
        text.replace(u'.', separator);
    return text;
}

} // namespace

QString FormatFixed(double value, int decimals, int width, const QLocale& locale)
{
    // Padding comes last, so the width includes the final separator: 21.5 with 1 decimal and width
    // 5 becomes one space and 21,5.
    return WithLocaleSeparator(QString::number(value, 'f', decimals), locale).rightJustified(width, u' ');
}

QString FormatGeneral(double value, const QLocale& locale)
{
    return WithLocaleSeparator(QString::number(value, 'g', 15), locale);
}
