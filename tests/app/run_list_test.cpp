// The runs of a tab: their numbers, titles and bound, the one shown and the
// ones ticked to be drawn with it.
#include "InterfaceLanguage.h"
#include "RunList.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDateTime>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// A short run that ended at 10:42:07, which the titles show as 10:42. It carries no number, as the
// list gives one when the run is added.
TRun RunOf(TChannel channel, bool saved = false)
{
    TRun run;
    run.Measurement.Channel = channel;
    run.Measurement.Samples = {{0, 100}, {125, 101}};
    run.Measurement.Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7));
    run.Saved = saved;
    return run;
}

std::vector<int> Numbers(const TRunList& list)
{
    std::vector<int> numbers;
    for (const TRun& run : list.Runs())
        numbers.push_back(run.Number);
    return numbers;
}

// The list hands out its drawn runs by pointer. Here a run is held by its number instead, so that
// two results compare by value and a failure can be printed.
struct DrawnRun {
    int number;
    TColor colour;
    bool operator==(const DrawnRun&) const = default;
};

void PrintTo(const DrawnRun& drawn, std::ostream* out) { *out << "run " << drawn.number << " in " << drawn.colour; }

std::vector<DrawnRun> Drawn(const TRunList& list)
{
    std::vector<DrawnRun> drawn;
    for (const TRunList::TDrawn& d : list.Drawn())
        drawn.push_back({d.Run->Number, d.Colour});
    return drawn;
}

TEST(RunNumbers, CountOnAndAreNeverReused)
{
    TRunList list;
    for (int k = 0; k < 3; ++k)
        list.Add(RunOf(chLight));
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3}));
    // With 3, the highest number, removed, taking the highest one left plus one would give 3
    // again. The list counts on to 4 instead, so an old number does not come to mean another run.
    ASSERT_TRUE(list.Remove(3));
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(list.Add(RunOf(chLight)).Run.Number, 4);
    EXPECT_EQ(Numbers(list), (std::vector<int>{2, 4}));
    // A number the run brings along is not kept.
    TRun numbered = RunOf(chLight);
    numbered.Number = 2;
    EXPECT_EQ(list.Add(numbered).Run.Number, 5);
}

struct TitleCase {
    const char* name;
    QString runName;
    bool ended;
    QString title;
    QString legend;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class RunTitles : public testing::TestWithParam<TitleCase> {};

// Two light runs go in first, which makes the tested run number 3. A name takes the place of
// channel and time in the title and of the number in the legend. Blanks around it are cut off, and
// a name of blanks only counts as none, so the title falls back to the channel.
TEST_P(RunTitles, NameTheRunByItsNumberAndItsNameOrChannelAndTime)
{
    const TInterfaceTranslation german(TInterfaceLanguage::German);
    TRunList list;
    list.Add(RunOf(chLight));
    list.Add(RunOf(chLight));
    TRun run = RunOf(chTemperature);
    if (!GetParam().ended)
        run.Measurement.Ended = QDateTime();
    const int number = list.Add(run).Run.Number;
    list.Rename(number, GetParam().runName);
    EXPECT_EQ(RunTitle(*list.Find(number)), GetParam().title);
    EXPECT_EQ(RunLegendText(*list.Find(number)), GetParam().legend);
}

INSTANTIATE_TEST_SUITE_P(
    German, RunTitles,
    testing::Values(TitleCase{"ByChannelAndTime", "", true, "Lauf 3: Temperatur, 10:42", "Lauf 3"},
                    TitleCase{"Named", "Eiswasser", true, "Lauf 3: Eiswasser", "Eiswasser"},
                    TitleCase{"NamedWithBlanksAround", "  Eiswasser ", true, "Lauf 3: Eiswasser", "Eiswasser"},
                    TitleCase{"BlanksAreNoName", "   ", true, "Lauf 3: Temperatur, 10:42", "Lauf 3"},
                    // A placeholder in the name stays as typed.
                    TitleCase{"NameWithPercent", "%1 %2", true, "Lauf 3: %1 %2", "%1 %2"},
                    TitleCase{"WithoutItsEnd", "", false, "Lauf 3: Temperatur", "Lauf 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A recording is known by its start, also while it runs, when its end is its start.
TEST(RunTitleOfARecording, IsItsStartTime)
{
    const TInterfaceTranslation german(TInterfaceLanguage::German);
    TRun run = RunOf(chTemperature);
    run.Number = 4;
    run.Measurement.Kind = TMeasurementKind::Recorded;
    run.Measurement.Samples = {{0, 100}, {90'000, 101}};
    // The start is worked out from the last sample: 10:43:30 less 90000 ms is 10:42:00. Without
    // samples there is nothing to take off, and the end itself serves as the start.
    run.Measurement.Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 43, 30));
    EXPECT_EQ(RunTitle(run), "Lauf 4: Temperatur, 10:42");
    run.Measurement.Samples.clear();
    run.Measurement.Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 0));
    EXPECT_EQ(RunTitle(run), "Lauf 4: Temperatur, 10:42");
}

// A stored measurement is known by its start, where that is known: its end
// less its duration; else by its read-out, and it says so.
TEST(RunTitleOfAStoredMeasurement, IsItsStartWhereKnown)
{
    const TInterfaceTranslation german(TInterfaceLanguage::German);
    // Each expectation works on a fresh run that ended at 10:44:07 and lasted 120000 ms, so it
    // began at 10:42:07. The change passed in sets only what the case is about.
    const auto titleOf = [](const std::function<void(TMeasurement&)>& change) {
        TRun run = RunOf(chLight);
        run.Number = 4;
        run.Measurement.DurationMs = 120000;
        run.Measurement.Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 44, 7));
        change(run.Measurement);
        return RunTitle(run);
    };
    EXPECT_EQ(titleOf([](TMeasurement&) {}), "Lauf 4: Licht, 10:42");
    EXPECT_EQ(titleOf([](TMeasurement& m) { m.StartUnknown = true; }), "Lauf 4: Licht, 10:44 (Start unbekannt)");
    // A reset broke it off: its end is the reset's.
    EXPECT_EQ(titleOf([](TMeasurement& m) { m.StoppedAfter = 3; }), "Lauf 4: Licht, 10:44");
    // A foreign measurement is titled as raw values even though its channel is still set to light.
    EXPECT_EQ(titleOf([](TMeasurement& m) {
                  m.Foreign = true;
                  m.StartUnknown = true;
                  m.DurationMs = 0;
              }),
              "Lauf 4: Rohwerte, 10:44 (Start unbekannt)");
    // Opened from a file, which tells no end for it.
    EXPECT_EQ(titleOf([](TMeasurement& m) {
                  m.StartUnknown = true;
                  m.Ended = QDateTime();
              }),
              "Lauf 4: Licht (Start unbekannt)");
}

TEST(RunTitlesInEnglish, NameTheChannelInTheUsersLanguage)
{
    const TInterfaceTranslation english(TInterfaceLanguage::English);
    TRun run = RunOf(chTemperature);
    run.Number = 3;
    EXPECT_TRUE(RunTitle(run).endsWith("3: Temperature, 10:42")) << RunTitle(run).toStdString();
}

// ToMakeRoom names the run that the next Add will drop, or gives null while there is room. With a
// bound of 3 and runs 2 and 3 saved, these go first although run 1 is older; then 1, 4 and 5 are
// left, none saved, and 1 is named. Add itself drops an unsaved run just as well and hands it back
// in Dropped, so a caller that wants to ask must look at ToMakeRoom before adding.
TEST(RunBound, DropsTheOldestSavedRunFirstThenNamesTheOldestUnsaved)
{
    TRunList list(3);
    list.Add(RunOf(chLight));
    list.Add(RunOf(chLight, true));
    EXPECT_EQ(list.ToMakeRoom(), nullptr) << "room left";
    list.Add(RunOf(chLight, true));
    ASSERT_NE(list.ToMakeRoom(), nullptr);
    EXPECT_EQ(list.ToMakeRoom()->Number, 2);

    const TRunList::TAdded added = list.Add(RunOf(chLight));
    ASSERT_TRUE(added.Dropped);
    EXPECT_EQ(added.Dropped->Number, 2);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.ToMakeRoom()->Number, 3);

    list.Add(RunOf(chLight));
    // Nothing saved left: the oldest, unsaved, is named so that the caller asks.
    ASSERT_NE(list.ToMakeRoom(), nullptr);
    EXPECT_EQ(list.ToMakeRoom()->Number, 1);
    EXPECT_FALSE(list.ToMakeRoom()->Saved);
    const TRunList::TAdded last = list.Add(RunOf(chLight));
    ASSERT_TRUE(last.Dropped);
    EXPECT_EQ(last.Dropped->Number, 1);
    EXPECT_EQ(Numbers(list), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list.Shown()->Number, 6);
}

TEST(RunBound, HoldsOneRunAtLeast)
{
    // A bound of 0 works as 1, so a run just added is there to be shown.
    TRunList list(0);
    list.Add(RunOf(chLight));
    EXPECT_EQ(list.Runs().size(), 1u);
    EXPECT_EQ(list.Add(RunOf(chLight)).Dropped->Number, 1);
}

TEST(RunShown, IsTheNewestAddedAndAfterItsRemovalTheNewestRemaining)
{
    TRunList list;
    EXPECT_EQ(list.Shown(), nullptr);
    EXPECT_TRUE(list.Drawn().empty());
    for (int k = 0; k < 4; ++k)
        list.Add(RunOf(chLight));
    EXPECT_EQ(list.Shown()->Number, 4);
    list.Show(2);
    EXPECT_EQ(list.Shown()->Number, 2);
    list.Show(99);
    EXPECT_EQ(list.Shown()->Number, 2) << "an unknown number changes nothing";
    // Removing a run that is not shown leaves the choice alone. When the shown run 2 goes, 1 and 3
    // are left and the newer, 3, takes its place. Once the list is empty, Shown gives null.
    list.Remove(4);
    EXPECT_EQ(list.Shown()->Number, 2) << "another run went";
    list.Remove(2);
    EXPECT_EQ(list.Shown()->Number, 3);
    list.Remove(3);
    list.Remove(1);
    EXPECT_EQ(list.Shown(), nullptr);
    EXPECT_FALSE(list.Remove(1));
}

TEST(RunTicks, AreRefusedForTheShownRunAnotherChannelAndBeyondThePalette)
{
    TRunList list;
    list.Add(RunOf(chTemperature)); // 1
    // The shown run takes one colour, so one fewer than the palette's size can be ticked. With a
    // palette of 4, say, others is 3, the light runs are 2 to 5, and 5 is shown with 2, 3 and 4
    // left to tick.
    const std::size_t others = RunPalette().size() - 1;
    for (std::size_t k = 0; k < others + 1; ++k)
        list.Add(RunOf(chLight)); // 2 .. others + 2, the last shown
    const int shown = list.Shown()->Number;

    EXPECT_EQ(list.Refusal(shown), TOverlayRefusal::Shown);
    EXPECT_FALSE(list.SetTicked(shown, true));
    EXPECT_EQ(list.Refusal(1), TOverlayRefusal::OtherChannel);
    EXPECT_FALSE(list.SetTicked(1, true));
    for (int number = 2; number < shown - 1; ++number)
        EXPECT_TRUE(list.SetTicked(number, true)) << number;
    // The shown run and the ticked ones take every colour of the palette.
    EXPECT_EQ(list.Drawn().size(), RunPalette().size() - 1);
    EXPECT_EQ(list.Refusal(shown - 1), TOverlayRefusal::None);
    EXPECT_TRUE(list.SetTicked(shown - 1, true));
    EXPECT_EQ(list.Drawn().size(), RunPalette().size());

    // The run shown until now becomes an ordinary one and the ticks stay, so every colour is in
    // use and it can't be ticked until another is unticked.
    list.Add(RunOf(chLight));
    EXPECT_EQ(list.Refusal(shown), TOverlayRefusal::TooMany);
    EXPECT_FALSE(list.SetTicked(shown, true));
    EXPECT_FALSE(list.Ticked(shown));
    EXPECT_EQ(list.Refusal(2), TOverlayRefusal::None) << "a ticked run may be unticked";
    EXPECT_TRUE(list.SetTicked(2, false));
    EXPECT_FALSE(list.Ticked(2));
    EXPECT_TRUE(list.SetTicked(shown, true));
    EXPECT_FALSE(list.SetTicked(99, true));
}

// Ticks are checked against the shown run when that changes, be it by Add, Show or Remove: a tick
// goes if its run becomes the shown one or was measured on another channel.
TEST(RunTicks, AreClearedWhereTheyNoLongerFitTheShownRun)
{
    TRunList list;
    list.Add(RunOf(chLight));       // 1
    list.Add(RunOf(chLight));       // 2
    list.Add(RunOf(chTemperature)); // 3
    list.Add(RunOf(chLight));       // 4, shown
    ASSERT_TRUE(list.SetTicked(1, true));
    ASSERT_TRUE(list.SetTicked(2, true));

    list.Add(RunOf(chLight)); // 5: the same channel keeps them
    EXPECT_TRUE(list.Ticked(1) && list.Ticked(2));
    list.Show(2); // the shown run is drawn as the shown one, not as a tick
    EXPECT_FALSE(list.Ticked(2));
    EXPECT_TRUE(list.Ticked(1));
    list.Show(3); // another channel
    EXPECT_FALSE(list.Ticked(1));
    EXPECT_EQ(Drawn(list), (std::vector<DrawnRun>{{3, RunPalette()[0]}}));

    list.Show(5);
    ASSERT_TRUE(list.SetTicked(1, true));
    list.Add(RunOf(chTemperature)); // 6
    EXPECT_FALSE(list.Ticked(1)) << "a new run of another channel";

    list.Add(RunOf(chLight)); // 7
    ASSERT_TRUE(list.SetTicked(4, true));
    // No run is chosen here, yet the removal makes 6 the shown one, so Remove has to clear ticks
    // just as Show does.
    list.Remove(7);
    // The newest remaining, 6, measured temperature: 4's tick would not fit it.
    EXPECT_EQ(list.Shown()->Number, 6);
    EXPECT_FALSE(list.Ticked(4));
}

TEST(RunsDrawn, AreTheShownRunThenTheTickedOldestFirstEachKeepingItsColour)
{
    TRunList list;
    for (int k = 0; k < 5; ++k)
        list.Add(RunOf(chNoise));
    const auto palette = RunPalette();
    EXPECT_EQ(Drawn(list), (std::vector<DrawnRun>{{5, palette[0]}}));
    ASSERT_TRUE(list.SetTicked(3, true));
    ASSERT_TRUE(list.SetTicked(1, true));
    // Order and colour are independent: the ticked runs are listed by number, but each has the
    // colour it got when it was ticked. Run 3 was ticked first and has palette[1]; run 1 comes
    // before it with palette[2].
    EXPECT_EQ(Drawn(list), (std::vector<DrawnRun>{{5, palette[0]}, {1, palette[2]}, {3, palette[1]}}));
    // A freed colour goes to the next tick; the others keep theirs.
    ASSERT_TRUE(list.SetTicked(3, false));
    ASSERT_TRUE(list.SetTicked(2, true));
    EXPECT_EQ(Drawn(list), (std::vector<DrawnRun>{{5, palette[0]}, {1, palette[2]}, {2, palette[1]}}));
    // The shown run has palette[0] whichever it is, so run 4 takes over run 5's colour and the
    // ticked ones don't change.
    list.Show(4);
    EXPECT_EQ(Drawn(list), (std::vector<DrawnRun>{{4, palette[0]}, {1, palette[2]}, {2, palette[1]}}));
}

TEST(RunPalette, HasColoursPairwiseDistinctAndNoneTheChartsWhite)
{
    const auto palette = RunPalette();
    ASSERT_GE(palette.size(), 2u);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        EXPECT_NE(palette[i], 0xFFFFFF);
        EXPECT_EQ(palette[i] & ~0xFFFFFF, 0) << "a plain colour, no system colour";
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            EXPECT_NE(palette[i], palette[j]) << i << " and " << j;
    }
}

TEST(OverlayRefusals, SayWhyExceptForNone)
{
    const TInterfaceTranslation german(TInterfaceLanguage::German);
    EXPECT_EQ(OverlayRefusalText(TOverlayRefusal::None), "");
    const std::vector<QString> reasons{OverlayRefusalText(TOverlayRefusal::Shown),
                                       OverlayRefusalText(TOverlayRefusal::OtherChannel),
                                       OverlayRefusalText(TOverlayRefusal::TooMany)};
    for (const QString& reason : reasons)
        EXPECT_FALSE(reason.isEmpty());
    // Each count finds at least the text itself. A sum of 2 means that both are found once only,
    // so all three texts differ.
    EXPECT_EQ(std::ranges::count(reasons, reasons[0]) + std::ranges::count(reasons, reasons[1]), 2);
    EXPECT_TRUE(reasons[2].contains(QString::number(RunPalette().size())));
}

TEST(RunRename, ChangesOnlyTheNamedRun)
{
    TRunList list;
    list.Add(RunOf(chLight));
    list.Add(RunOf(chLight, true));
    list.Rename(2, "Sonne");
    // A number not in the list is passed over without an error, and both runs keep what they had.
    list.Rename(99, "niemand");
    EXPECT_EQ(list.Find(1)->Name, "");
    EXPECT_EQ(list.Find(2)->Name, "Sonne");
    EXPECT_TRUE(list.Find(2)->Saved) << "the file holds no name";
}

} // namespace
