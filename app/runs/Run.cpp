#include "Run.h"

#include "Channels.h"
#include "RunTexts.h"

QDateTime RunStarted(const TMeasurement& measurement)
{
    // A stored measurement of an unknown start is known by its read-out, one
    // a reset broke off by that reset; the rest began their duration before their end.
    if (measurement.Kind == TMeasurementKind::Stored) {
        const bool lastedItsDuration = !measurement.StartUnknown && !measurement.StoppedAfter;
        return lastedItsDuration ? measurement.Ended.addMSecs(-measurement.DurationMs) : measurement.Ended;
    }
    if (measurement.Samples.empty())
        return measurement.Ended;
    return measurement.Ended.addMSecs(-static_cast<qint64>(measurement.Samples.back().TimeMs));
}

QString MeasurementChannelName(const TMeasurement& measurement)
{
    return measurement.Foreign ? Runs::tr("Rohwerte") : ChannelName(measurement.Channel);
}

QString RunTitle(const TRun& run)
{
    if (!run.Name.isEmpty())
        return Runs::tr("Lauf %1: %2").arg(QString::number(run.Number), run.Name);
    const TMeasurement& measurement = run.Measurement;
    const QString channel = MeasurementChannelName(measurement);
    const QString unknown = measurement.StartUnknown ? Runs::tr(" (Start unbekannt)") : QString();
    // A run always ended; a measurement without its end still gets a title.
    if (!measurement.Ended.isValid())
        return Runs::tr("Lauf %1: %2").arg(QString::number(run.Number), channel) + unknown;
    const QString time = RunStarted(measurement).toLocalTime().toString(QStringLiteral("hh:mm"));
    return Runs::tr("Lauf %1: %2, %3").arg(QString::number(run.Number), channel, time) + unknown;
}

QString RunLegendText(const TRun& run)
{
    return run.Name.isEmpty() ? Runs::tr("Lauf %1").arg(run.Number) : run.Name;
}
