// A tab's runs and their journals on a temporary folder: what the window
// records reaches a journal that gives it back whole, and a run's journal
// goes with it or stays for the next start as the run's fate says.
#include "FileBytes.h"
#include "JournalFolder.h"
#include "JournalStore.h"
#include "KeptCounts.h"
#include "LoggerSchedule.h"
#include "TabRuns.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QDateTime RunsBeganAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::OffsetFromUTC, 3600);

// A one-second recording that went on past its end twice, as the recorder keeps it.
TMeasurement RecordingInParts()
{
    TMeasurement recording;
    recording.Kind = TMeasurementKind::Recorded;
    recording.Channel = chLight;
    for (const std::uint32_t partMs : {0u, 1300u, 2600u}) {
        if (partMs > 0)
            recording.RestartsMs.push_back(partMs);
        for (std::uint32_t k = 0; k < 5; ++k)
            recording.Samples.push_back({partMs + 20 * k, static_cast<std::int32_t>(partMs / 100 + k)});
    }
    recording.DurationMs = 2600 + 1000;
    recording.Ended = RunsBeganAt.addMSecs(recording.Samples.back().TimeMs);
    return recording;
}

TMeasurement StoredReadOut()
{
    TMeasurement stored;
    stored.Channel = chTemperature;
    stored.DurationMs = static_cast<std::int32_t>(LoggerIntervalCount(0).DurationMs());
    for (int k = 0; k < LoggerReadings; ++k)
        stored.Samples.push_back({static_cast<std::uint32_t>(LoggerReadingTimeMs(stored.DurationMs, k)), k % 7 ? 100 + k : -1});
    stored.Ended = RunsBeganAt;
    return stored;
}

class TabRuns : public testing::Test {
protected:
    TJournalReading JournalOf(const TRun& run)
    {
        journals.Sync();
        return ReadJournal(FileBytes(journals.PathOf(*run.Journal)));
    }

    QTemporaryDir folder;
    TJournalStore journals{folder.path()};
    TTabRuns runs{journals};
};

// The live recording is journaled as it grows, each restart before the
// sample that begins its part, and reads back as the run the window keeps.
TEST_F(TabRuns, ALiveRecordingsJournalGivesItBackWithItsRestarts)
{
    const TMeasurement whole = RecordingInParts();
    TMeasurement head = whole;
    head.Samples.clear();
    head.RestartsMs.clear();
    head.DurationMs = 1000;
    const int number = runs.BeginLive(head, RunsBeganAt).Number;
    EXPECT_EQ(runs.Live(), number);

    TMeasurement growing = head;
    for (std::size_t k = 0; k < whole.Samples.size(); ++k) {
        growing.Samples.push_back(whole.Samples[k]);
        if (std::count(whole.RestartsMs.begin(), whole.RestartsMs.end(), whole.Samples[k].TimeMs))
            growing.RestartsMs.push_back(whole.Samples[k].TimeMs);
        growing.DurationMs = static_cast<std::int32_t>(growing.RestartsMs.empty() ? 0 : growing.RestartsMs.back()) + 1000;
        growing.Ended = RunsBeganAt.addMSecs(whole.Samples[k].TimeMs);
        // A tick without a new reading adds nothing twice.
        runs.JournalLive(growing);
        runs.JournalLive(growing);
    }
    runs.EndLive(growing);

    EXPECT_FALSE(runs.Live());
    const TRun& run = *runs.List().Find(number);
    EXPECT_EQ(run.Measurement, whole);
    const TJournalReading reading = JournalOf(run);
    ASSERT_TRUE(reading.Content);
    EXPECT_EQ(reading.Lost, 0u);
    EXPECT_EQ(reading.Content->Measurement, whole);
}

TEST_F(TabRuns, ARecordingWithoutReadingsIsNoRunAndLeavesNoJournal)
{
    TMeasurement head = RecordingInParts();
    head.Samples.clear();
    head.RestartsMs.clear();
    const TRun& run = runs.BeginLive(head, RunsBeganAt);
    EXPECT_FALSE(run.Journal) << "a journal begins with the first reading";
    runs.JournalLive(head);
    runs.EndLive(head);
    journals.Sync();
    EXPECT_TRUE(runs.List().Runs().empty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Saved and unchanged, a run's journal goes when the window lets it go; a
// run removed takes its journal along at once; one never saved stays.
TEST_F(TabRuns, AJournalGoesWithItsSaveOrItsRunAndStaysOtherwise)
{
    auto saved = std::make_unique<TTabRuns>(journals);
    // The run itself moves as the list grows: its number and its journal stay.
    const auto add = [&saved, this] {
        const TRun& run = saved->AddMeasured(StoredReadOut());
        return std::pair{run.Number, journals.PathOf(*run.Journal)};
    };
    const auto [kept, keptPath] = add();
    const auto [stored, storedPath] = add();
    const auto [removed, removedPath] = add();

    const QString file = folder.filePath("saved.csv");
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("the measurement as saved\r\n");
    csv.close();
    saved->NoteSaved(stored, file, LoggerReadings);
    saved->Remove(removed);
    journals.Sync();
    EXPECT_FALSE(QFile::exists(removedPath));

    saved.reset();
    journals.Sync();
    EXPECT_TRUE(QFile::exists(keptPath)) << "run " << kept << " is offered at the next start";
    EXPECT_FALSE(QFile::exists(storedPath)) << "saved and unchanged";
}

// A stored measurement's journal cut off before its last cell comes back
// whole: the cells it lost are missing readings at their own times.
TEST_F(TabRuns, ACutStoredJournalComesBackWholeWithItsLostReadingsMissing)
{
    TMeasurement cut = StoredReadOut();
    cut.Samples.resize(20);
    {
        TJournalStore earlier{folder.path()};
        const TJournalId id = earlier.Begin(cut, RunsBeganAt);
        earlier.Append(id, cut.Samples);
    }
    TJournalScan scan = ScanJournals(folder.path());
    ASSERT_EQ(scan.Offers.size(), 1u);
    const TRun& run = runs.AddRecovered(std::move(scan.Offers.front()));

    const TMeasurement whole = StoredReadOut();
    ASSERT_EQ(run.Measurement.Samples.size(), whole.Samples.size());
    for (std::size_t k = 0; k < whole.Samples.size(); ++k) {
        EXPECT_EQ(run.Measurement.Samples[k].TimeMs, whole.Samples[k].TimeMs) << k;
        EXPECT_EQ(run.Measurement.Samples[k].Count, k < 20 ? whole.Samples[k].Count : -1) << k;
    }
    EXPECT_FALSE(run.Saved);
    EXPECT_TRUE(run.Journal) << "the window holds it now";
    EXPECT_TRUE(ScanJournals(folder.path()).Offers.empty());
}

} // namespace
