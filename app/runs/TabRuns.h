#pragma once

#include "JournalStore.h"
#include "RunList.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>

struct TJournalOffer;

// The runs of one tab and their journals: a measurement read out or
// recorded is journaled as it comes, so that the next start can offer what
// was never saved.
class TTabRuns {
public:
    explicit TTabRuns(TJournalStore& journals, std::size_t bound = RunsPerTab);
    // Each journal is let go: kept for the next start unless its run was saved and is unchanged.
    ~TTabRuns();
    TTabRuns(const TTabRuns&) = delete;
    TTabRuns& operator=(const TTabRuns&) = delete;

    const TRunList& List() const { return list_; }
    TRunList& List() { return list_; }

    // A whole measurement, such as a read-out, journaled at once.
    const TRun& AddMeasured(const TMeasurement& measurement);
    // A measurement opened from its file: saved as it is, no journal.
    const TRun& AddOpened(const TMeasurement& measurement);
    // A run of an earlier window, its journal taken over.
    const TRun& AddRecovered(TJournalOffer offer);

    // The recording under way: a run of its own from its start, whose
    // readings the recorder keeps until it ends; its journal begins with
    // its first reading.
    const TRun& BeginLive(const TMeasurement& head, const QDateTime& started);
    std::optional<int> Live() const { return live_; }
    // The readings and restarts of the live recording that its journal lacks.
    void JournalLive(const TMeasurement& recording);
    // The live recording is over: its run holds it from now on, or, with no
    // reading, is removed.
    void EndLive(const TMeasurement& recording);

    // The run's measurement, saved to the path up to its `samples` readings.
    void NoteSaved(int number, const QString& path, std::size_t samples);
    void Rename(int number, const QString& name);
    // Gone for good, its journal too.
    void Remove(int number);

private:
    const TRun& Add(TRun run);

    TJournalStore& journals_;
    TRunList list_;
    std::optional<int> live_;
    // How much of the live recording its journal holds.
    std::size_t journaledSamples_ = 0;
    std::size_t journaledRestarts_ = 0;
};
