// The window thread's cost of the journal: a 10-second recording at 20 ms on
// the in-process device model, each tick of the recorder timed once alone and
// once with its sample appended to a journal, in alternating rounds. Prints
// the time the journal adds per tick as a share of the 20 ms tick and the
// ratio of the two; asserts nothing.
#include "JournalStore.h"
#include "LineSteps.h"
#include "ModelLinkLine.h"
#include "Recorder.h"
#include "TestTicks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int TenSeconds = 3; // 500 samples at 20 ms
constexpr std::uint32_t TickMs = 20;
constexpr int Rounds = 15;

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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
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
