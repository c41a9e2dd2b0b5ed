#include "Run.h"

#include "Channels.h"
#include "RunTexts.h"

QDateTime RunStarted(const TMeasurement& measurement)
{
    // A stored measurement is known by its read-out; the device's clock is not the window's.
    if (measurement.Kind == TMeasurementKind::Stored || measurement.Samples.empty())
        return measurement.Ended;
    return measurement.Ended.addMSecs(-static_cast<qint64>(measurement.Samples.back().TimeMs));
}

QString RunTitle(const TRun& run)
{
    if (!run.Name.isEmpty())
        return Runs::tr("Lauf %1: %2").arg(QString::number(run.Number), run.Name);
    const QString channel = ChannelName(run.Measurement.Channel);
    // A run always ended; a measurement without its end still gets a title.
    if (!run.Measurement.Ended.isValid())
        return Runs::tr("Lauf %1: %2").arg(QString::number(run.Number), channel);
    const QString time = RunStarted(run.Measurement).toLocalTime().toString(QStringLiteral("hh:mm"));
    return Runs::tr("Lauf %1: %2, %3").arg(QString::number(run.Number), channel, time);
}

QString RunLegendText(const TRun& run)
{
    return run.Name.isEmpty() ? Runs::tr("Lauf %1").arg(run.Number) : run.Name;
}
