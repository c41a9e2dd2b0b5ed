// kavto-soak: keeps the real window busy against kavto-sim for a while (by
// default with its clock ten times faster and whatever faults the command line
// adds), answering its questions as they show, then lets it idle, and reports
// what it did and answered, its memory and its idle processor share against
// goals. Exit status 1 when a goal is missed.
//   kavto-soak [MINUTES] [KAVTO-SIM OPTION...]

#include "BenchApplication.h"
#include "ProcessFigures.h"
#include "RecorderTally.h"
#include "SimulatedWindow.h"
#include "SoakAnswers.h"
#include "SoakSchedule.h"

#include <QElapsedTimer>
#include <QTimer>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int DefaultMinutes = 10;
constexpr int MinuteMs = 60000;
// At the goal of 1 %, 20 s of idling leave room for 0.2 s of processor time on one core.
constexpr int IdleMs = 20000;
// Lets pending timers and events run before figures are read: once ahead of the first memory
// figure, once between the schedule and the idle phase.
constexpr int SettleMs = 1000;
constexpr double GrowthGoalMb = 1.0;
constexpr double IdleShareGoalPercent = 1.0;

struct TOptions {
    int Minutes = DefaultMinutes;
    // ParseOptions appends to these defaults and does not replace them.
    std::vector<std::string> SimArgs{"--speed", "10"};
};

// Takes a first argument that does not begin with "--" as the minutes; the remaining ones go to
// the simulator unchecked. With "3 --speed 5", Minutes becomes 3 and SimArgs "--speed 10 --speed
// 5". On false the caller prints the usage and gives up.
bool ParseOptions(int argc, char* argv[], TOptions& options)
{
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]).rfind("--", 0) != 0) {
        const std::string_view text = argv[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.Minutes);
        // The number has to fill the whole argument, so "5x" is refused, as is a value too large
        // for an int. Fewer than 2 minutes will not do, because memory growth is counted from a
        // figure taken one minute into the run.
        if (error != std::errc() || end != text.data() + text.size() || options.Minutes < 2)
            return false;
        first = 2;
    }
    options.SimArgs.insert(options.SimArgs.end(), argv + first, argv + argc);
    return true;
}

// For display only: the words are joined by single spaces without quoting.
std::string Joined(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

// The processor share of one core while the window is shown and nothing runs.
double IdleSharePercent()
{
    const double before = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    Wait(IdleMs);
    // Divides by the wall time measured, not by IdleMs, since the wait can end late. 0.1 s of
    // processor time over 20 s gives 0.5 %.
    return 100 * (ProcessorSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// Hands the verdict back so that main can combine several. The name is printed through %s, so a
// percent sign in it needs no doubling.
bool Goal(const char* name, const char* figure, bool met)
{
    std::printf("goal: %s: %s: %s\n", name, figure, met ? "pass" : "FAIL");
    return met;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        // Status 2 means the soak did not run, apart from the 1 of a missed goal.
        std::fprintf(stderr, "usage: kavto-soak [MINUTES (2 or more)] [KAVTO-SIM OPTION...]\n");
        return 2;
    }
    std::printf("soak: %d minutes against kavto-sim %s, then %d s idle\n", options.Minutes,
                Joined(options.SimArgs).c_str(), IdleMs / 1000);
    // A redirected stdout is buffered; the flush shows this line before the long run, not after
    // it.
    std::fflush(stdout);

    // Made before the window, so it already exists if a question shows while the window opens, and
    // it is destroyed after it.
    const SoakAnswers answers;
    SimulatedWindow window(options.SimArgs);
    if (!window.PortOpen())
        return 2;
    const RecorderTally recorderTally(window.window());
    // The schedule keeps a reference to the window and disconnects from it when destroyed, so it
    // is declared after it. The length is multiplied in 64 bits: an int of milliseconds would
    // overflow beyond 35791 minutes.
    SoakSchedule schedule(window.window(), std::int64_t(options.Minutes) * MinuteMs);

    Wait(SettleMs);
    const TMemoryFigures atStart = MemoryNow();
    TMemoryFigures afterMinute;
    // Fires inside one of the waits of Run, whose event loops serve the timer, so the figure is
    // taken while the window is busy. It becomes the baseline for growth, leaving out what the
    // first minute allocates.
    QTimer::singleShot(MinuteMs, [&afterMinute] { afterMinute = MemoryNow(); });
    schedule.Run();

    // Run has stopped any recording and gone back to the title page; work still pending ends here
    // and is not charged to the idle share.
    Wait(SettleMs);
    const double idleShare = IdleSharePercent();
    const TMemoryFigures atEnd = MemoryNow();

    const TRecorderCounts& recorder = recorderTally.Counts();
    const TSoakCounts& counts = schedule.Counts();
    // A Capacity of 0 prints 0.00 % and avoids the division. The casts make the arguments fit %lld
    // whichever type std::int64_t is.
    std::printf("recorder: %lld ticks; %lld recordings or parts completed, keeping %lld of %lld samples (%.2f %%); "
                "%lld restarts after a silent device\n",
                (long long)recorder.Ticks, (long long)recorder.Completed, (long long)recorder.KeptSamples,
                (long long)recorder.Capacity,
                recorder.Capacity > 0 ? 100.0 * double(recorder.KeptSamples) / double(recorder.Capacity) : 0.0,
                (long long)recorder.RestartsAfterSilence);
    std::printf("direct mode: %lld visits, %lld polls\n", (long long)counts.DirectVisits,
                (long long)counts.DirectPolls);
    std::printf("stored measurements: %lld started, %lld refused after a failed reset; read out: %lld at their end, "
                "%lld by hand after a lost end; %lld cells missing\n",
                (long long)counts.StoredStarted, (long long)counts.StoredRefused, (long long)counts.StoredReadAtEnd,
                (long long)counts.StoredReadByHand, (long long)counts.CellsMissing);
    std::printf("copies as text: %lld, %lld without the expected lines\n", (long long)counts.Copies,
                (long long)counts.CopiesWrong);
    const std::vector<std::string> answered = answers.Report();
    std::printf("questions: %s\n", answered.empty() ? "none asked" : "answered as they showed");
    for (const std::string& line : answered)
        std::printf("  %s\n", line.c_str());
    std::printf("memory (MB): resident %.2f at start, %.2f after 1 min, %.2f at the end; "
                "heap in use %.2f, %.2f, %.2f\n",
                atStart.ResidentMb, afterMinute.ResidentMb, atEnd.ResidentMb, atStart.HeapMb, afterMinute.HeapMb,
                atEnd.HeapMb);
    std::printf("idle: %.2f %% of one core over %d s, window shown on its title page\n", idleShare, IdleMs / 1000);

    // The heap in use is what a leak grows; the resident size also moves with
    // the free pages the allocator keeps, so it is shown but not judged.
    const double heapGrowth = atEnd.HeapMb - afterMinute.HeapMb;
    // Shared by all the goals: each prints its text before the next one overwrites it.
    char figure[96];
    std::snprintf(figure, sizeof figure, "heap %+.2f MB (resident %+.2f MB)", heapGrowth,
                  atEnd.ResidentMb - afterMinute.ResidentMb);
    // A heap that shrank gives a negative growth and passes; exactly 1 MB fails.
    bool met = Goal("memory growth after the first minute < 1 MB", figure, heapGrowth < GrowthGoalMb);
    std::snprintf(figure, sizeof figure, "%.2f %%", idleShare);
    // Goal stands left of the && so that it runs and prints even when an earlier goal was missed.
    met = Goal("idle processor share < 1 % of one core", figure, idleShare < IdleShareGoalPercent) && met;
    std::snprintf(figure, sizeof figure, "%lld of %lld wrong", (long long)counts.CopiesWrong, (long long)counts.Copies);
    met = Goal("every copy holds the expected lines", figure, counts.CopiesWrong == 0) && met;
    return met ? 0 : 1;
}
