#pragma once

#include "JournalFormat.h"

#include <QByteArray>


// The journal a window writes for the content: the head, the name, the
// samples with each restart before the first sample at its time, which
// begins its part, then the save.
inline QByteArray JournalText(const TJournalContent& content)
{
    const TMeasurement& measurement = content.Measurement;
    QByteArray text = JournalHead(measurement, content.Started);
    if (!content.Name.isEmpty())
        text += JournalNameLine(content.Name);
    auto restart = measurement.RestartsMs.begin();
    for (const TSample& sample : measurement.Samples) {
        if (restart != measurement.RestartsMs.end() && *restart == sample.TimeMs)
            text += JournalRestartLine(*restart++);
        text += JournalSampleLine(sample);
    }
    if (content.Saved)
        text += JournalSavedLine(*content.Saved);
    return text;
}
