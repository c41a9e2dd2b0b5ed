#pragma once

#include "JournalFolder.h"
#include "JournalText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <vector>

// A state folder as full as it may be: JournalFolderBound journals of long
// recordings that no window saved, each written again when gone.
class FullJournalFolder {
public:
    static constexpr int Readings = 15'000;

    explicit FullJournalFolder(QString folder)
        : folder_(std::move(folder))
    {
        const QDateTime first(QDate(2026, 12, 17), QTime(8, 0), Qt::UTC);
        for (std::size_t k = 0; k < JournalFolderBound; ++k) {
            TJournalContent content;
            content.Measurement.Kind = TMeasurementKind::Recorded;
            content.Measurement.Channel = chTemperature;
            content.Measurement.DurationMs = Readings * 20;
            for (int reading = 0; reading < Readings; ++reading)
                content.Measurement.Samples.push_back({std::uint32_t(reading) * 20, 100 + reading % 50});
            content.Started = first.addSecs(qint64(k) * 60);
            content.Measurement.Ended = content.Started.addMSecs(Readings * 20);
            texts_.push_back(JournalText(content));
        }
        Fill();
    }

    // Each journal that is not there, written again.
    void Fill() const
    {
        QDir().mkpath(folder_);
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            QFile file(QDir(folder_).filePath(QStringLiteral("full-%1%2").arg(k, 2, 10, QChar('0')).arg(JournalSuffix)));
            if (!file.exists() && file.open(QIODevice::WriteOnly))
                file.write(texts_[k]);
        }
    }

private:
    QString folder_;
    std::vector<QByteArray> texts_;
};
