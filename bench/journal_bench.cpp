// What the journal costs the window and how soon it keeps readings safe.
// The recorder: a 10-second recording at 20 ms on the in-process device
// model, each tick timed once alone and once with its sample appended to a
// journal, in alternating rounds; prints the time the journal adds per tick as
// a share of the 20 ms tick and the ratio of the two. The start: the window's
// first paint with a state folder full of long journals against an empty one,
// and when the offer of those shows. A new recording: how soon its first
// reading is on disk, with the folder full and empty. Asserts nothing.
#include "BenchApplication.h"
#include "FullJournalFolder.h"
#include "JournalStore.h"
#include "LineSteps.h"
#include "ModelLinkLine.h"
#include "Recorder.h"
#include "TestTicks.h"
#include "WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int TenSeconds = 3; // 500 samples at 20 ms
constexpr std::uint32_t TickMs = 20;
constexpr int Rounds = 15;
constexpr int StartRounds = 9;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The mean time of one recorder tick in microseconds over a whole
// recording, with each kept sample appended to the store's journal if given.
double MeanTickMicroseconds(TJournalStore* store, std::uint32_t seed)
{
    DeviceModel device{seed};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TTestTicks ticks;
    TLineTurns turns{ticks.Factory()};
    TRecorder recorder{&ComNowMs, ticks.Factory(), turns};
    StartWhole(recorder, turns, TenSeconds);
    std::optional<TJournalId> id;
    if (store)
        id = store->Begin(recorder.Measurement(), QDateTime::currentDateTime());
    std::chrono::duration<double, std::micro> spent{};
    int tickCount = 0;
    while (recorder.Running()) {
        line.WaitMs(TickMs);
        const auto start = std::chrono::steady_clock::now();
        const TRecorderTick tick = recorder.Tick();
        if (id && tick.Outcome == TRecorderTick::TOutcome::Kept)
            store->Append(*id, recorder.Measurement().Samples.back());
        spent += std::chrono::steady_clock::now() - start;
        ++tickCount;
    }
    if (id)
        store->Release(*id);
    return tickCount == 0 ? 0.0 : spent.count() / tickCount;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Notes when the window first paints.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted)
            painted = Clock::now();
        return QObject::eventFilter(watched, event);
    }
    std::optional<Clock::time_point> painted;
};

struct StartTimes {
    double FirstPaintMs = 0;
    double OfferMs = 0;
};

// The window shown on the state folder as it is: when it first painted and
// when its look for journals was done.
StartTimes TimeStart()
{
    TWindowDriver form;
    FirstPaint watch;
    form.Window().installEventFilter(&watch);
    const Clock::time_point shown = Clock::now();
    form.Show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    StartTimes times{std::chrono::duration<double, std::milli>(*watch.painted - shown).count(), 0};
    form.AwaitJournalScan();
    times.OfferMs = MillisecondsSince(shown);
    form.Close();
    return times;
}

// How soon a new recording's first reading is in its journal's file.
double FirstReadingOnDiskMs(const QString& folder)
{
    TJournalStore store(folder);
    TMeasurement head;
    head.Kind = TMeasurementKind::Recorded;
    head.Channel = chTemperature;
    head.DurationMs = 10'000;
    const Clock::time_point begun = Clock::now();
    const TJournalId id = store.Begin(head, QDateTime::currentDateTime());
    store.Append(id, TSample{0, 123});
    for (;;) {
        QFile file(store.PathOf(id));
        if (file.open(QIODevice::ReadOnly)) {
            const std::optional<TJournalContent> content = ReadJournal(file.readAll()).Content;
            if (content && !content->Measurement.Samples.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms = MillisecondsSince(begun);
    store.Remove(id);
    return ms;
}

void ReportStart()
{
    const QString folder = JournalFolder();
    std::vector<double> emptyPaint, fullPaint, fullOffer, emptyFirst, fullFirst;
    for (int round = 0; round < StartRounds; ++round) {
        QDir(folder).removeRecursively();
        emptyPaint.push_back(TimeStart().FirstPaintMs);
        emptyFirst.push_back(FirstReadingOnDiskMs(folder));
    }
    FullJournalFolder full(folder);
    for (int round = 0; round < StartRounds; ++round) {
        full.Fill();
        const StartTimes times = TimeStart();
        fullPaint.push_back(times.FirstPaintMs);
        fullOffer.push_back(times.OfferMs);
        full.Fill();
        fullFirst.push_back(FirstReadingOnDiskMs(folder));
    }
    const double empty = Median(emptyPaint);
    const double crowded = Median(fullPaint);
    std::printf("first paint of the window with an empty state folder %.1f ms, with %zu journals of %d readings %.1f ms: "
                "ratio %.2f (goal <= 1.2); their offer after %.1f ms\n",
                empty, JournalFolderBound, FullJournalFolder::Readings, crowded, empty > 0 ? crowded / empty : 0.0,
                Median(fullOffer));
    std::printf("a new recording's first reading on disk after %.1f ms with an empty folder, %.1f ms with a full one "
                "(flushed every %lld ms; goal < 1000 ms)\n",
                Median(emptyFirst), Median(fullFirst), static_cast<long long>(JournalFlushEvery.count()));
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    ReportStart();
    QTemporaryDir folder;
    TJournalStore store(folder.filePath("kavto"));
    std::vector<double> without;
    std::vector<double> with;
    for (int round = 0; round < Rounds; ++round) {
        without.push_back(MeanTickMicroseconds(nullptr, std::uint32_t(round)));
        with.push_back(MeanTickMicroseconds(&store, std::uint32_t(round)));
    }
    store.Sync();
    const double alone = Median(without);
    const double journaled = Median(with);
    const double added = std::max(0.0, journaled - alone);
    std::printf("recorder tick without the journal %.2f us, with it %.2f us: ratio %.3f; the journal adds %.2f us, "
                "%.5f of the %u ms tick (goal <= 0.05)\n",
                alone, journaled, alone > 0 ? journaled / alone : 0.0, added, added / (TickMs * 1000.0), TickMs);
    return 0;
}
