#include "TabRuns.h"

#include "JournalFolder.h"
#include "KeptCounts.h"
#include "LoggerSchedule.h"

#include <span>
#include <utility>

namespace {

// A stored measurement's journal cut off before its last cell: the readings
// it lost count as missing, at their own times, so that the run is whole
// and saves as a stored measurement does.
TMeasurement Whole(TMeasurement measurement)
{
    if (measurement.Kind != TMeasurementKind::Stored)
        return measurement;
    const std::int32_t missing = *KeptCount(measurement.Kind, measurement.Channel, -1);
    for (std::int64_t k = std::ssize(measurement.Samples); k < LoggerReadings; ++k)
        measurement.Samples.push_back({static_cast<std::uint32_t>(LoggerReadingTimeMs(measurement.DurationMs, k)), missing});
    return measurement;
}

} // namespace

TTabRuns::TTabRuns(TJournalStore& journals, std::size_t bound)
    : journals_(journals)
    , list_(bound)
{
}

TTabRuns::~TTabRuns()
{
    for (const TRun& run : list_.Runs())
        if (run.Journal)
            journals_.Release(*run.Journal);
}

const TRun& TTabRuns::Add(TRun run)
{
    TRunList::TAdded added = list_.Add(std::move(run));
    // A run that makes room keeps its readings in its journal, for the next
    // start to offer, unless they are saved.
    if (added.Dropped && added.Dropped->Journal) {
        if (added.Dropped->Saved)
            journals_.Remove(*added.Dropped->Journal);
        else
            journals_.Release(*added.Dropped->Journal);
    }
    return added.Run;
}

const TRun& TTabRuns::AddMeasured(const TMeasurement& measurement)
{
    // Counts of no known channel are no measurement a journal or a file holds;
    // the device keeps them until its next start.
    if (measurement.Foreign)
        return Add(TRun{.Measurement = measurement});
    const TJournalId journal = journals_.Begin(measurement, RunStarted(measurement));
    journals_.Append(journal, std::span<const TSample>(measurement.Samples));
    return Add(TRun{.Measurement = measurement, .Journal = journal});
}

const TRun& TTabRuns::AddOpened(const TMeasurement& measurement)
{
    return Add(TRun{.Measurement = measurement, .Saved = true});
}

const TRun& TTabRuns::AddRecovered(TJournalOffer offer)
{
    TRun run{.Name = offer.Content.Name, .Measurement = Whole(offer.Content.Measurement)};
    run.Journal = journals_.Adopt(std::move(offer));
    return Add(std::move(run));
}

const TRun& TTabRuns::BeginLive(const TMeasurement& head, const QDateTime& started)
{
    TMeasurement measurement = head;
    // Until it ends, the run is titled by its start.
    measurement.Ended = started;
    journaledSamples_ = 0;
    journaledRestarts_ = 0;
    const TRun& run = Add(TRun{.Measurement = std::move(measurement)});
    live_ = run.Number;
    return run;
}

void TTabRuns::JournalLive(const TMeasurement& recording)
{
    TRun* run = live_ ? list_.Find(*live_) : nullptr;
    const std::vector<TSample>& samples = recording.Samples;
    if (!run || journaledSamples_ == samples.size())
        return;
    // Begun with the first reading, the journal's start is that reading's time.
    if (!run->Journal)
        run->Journal = journals_.Begin(run->Measurement, RunStarted(recording));
    // Each restart goes in before the sample that begins its part.
    for (; journaledSamples_ < samples.size(); ++journaledSamples_) {
        const TSample& sample = samples[journaledSamples_];
        if (journaledRestarts_ < recording.RestartsMs.size() &&
            recording.RestartsMs[journaledRestarts_] == sample.TimeMs) {
            journals_.MarkRestart(*run->Journal, sample.TimeMs);
            ++journaledRestarts_;
        }
        journals_.Append(*run->Journal, sample);
    }
    run->Saved = false;
}

void TTabRuns::EndLive(const TMeasurement& recording)
{
    if (!live_)
        return;
    JournalLive(recording);
    const int number = *std::exchange(live_, std::nullopt);
    TRun* run = list_.Find(number);
    if (!run)
        return;
    if (recording.Samples.empty()) {
        Remove(number);
        return;
    }
    run->Measurement = recording;
}

void TTabRuns::NoteSaved(int number, const QString& path, std::size_t samples)
{
    TRun* run = list_.Find(number);
    if (!run)
        return;
    run->Saved = true;
    if (run->Journal)
        journals_.NoteSaved(*run->Journal, path, samples);
}

void TTabRuns::Rename(int number, const QString& name)
{
    list_.Rename(number, name);
    const TRun* run = list_.Find(number);
    if (run && run->Journal)
        journals_.Rename(*run->Journal, name);
}

void TTabRuns::Remove(int number)
{
    if (live_ == number)
        return;
    if (std::optional<TRun> removed = list_.Remove(number); removed && removed->Journal)
        journals_.Remove(*removed->Journal);
}
