#pragma once

#include "ColorValue.h"
#include "Run.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// A lesson of two school hours takes a run every few minutes at most; twenty
// keep all of them and still fit the menu on a small screen. Even twenty
// recordings of 1500 readings hold little memory.
inline constexpr std::size_t RunsPerTab = 20;

// The colours of drawn runs, told apart by colour-blind readers (Okabe and
// Ito's, without their yellow, which a white chart swallows); the shown run
// takes the first. Its size bounds how many runs are drawn at once.
std::span<const TColor> RunPalette();

// Why a run cannot be ticked to be drawn with the shown one.
enum class TOverlayRefusal { None, Shown, OtherChannel, TooMany };
// The reason for the menu, in the user's language; empty for None.
QString OverlayRefusalText(TOverlayRefusal refusal);

// The runs of one tab, oldest first: the one shown, and the others of its
// channel ticked to be drawn with it.
class TRunList {
public:
    explicit TRunList(std::size_t bound = RunsPerTab);

    const std::vector<TRun>& Runs() const;
    // The run Add would drop to make room: none while there is room; else the
    // oldest saved run, else the oldest run (unsaved: the caller asks first).
    const TRun* ToMakeRoom() const;
    // Adds the run under the next number, dropping ToMakeRoom() first
    // (returned, so that the caller removes its journal). The new run is
    // shown; ticks that no longer fit it are cleared.
    struct TAdded {
        TRun& Run;
        std::optional<TRun> Dropped;
    };
    TAdded Add(TRun run);

    // None while empty.
    const TRun* Shown() const;
    TRun* Shown();
    TRun* Find(int number);
    const TRun* Find(int number) const;
    // Ticks that no longer fit the shown run are cleared; an unknown number
    // changes nothing.
    void Show(int number);

    // None for a run that may be ticked or unticked; unknown numbers are
    // refused by SetTicked alone.
    TOverlayRefusal Refusal(int number) const;
    // False when refused or unknown; unticking is never refused.
    bool SetTicked(int number, bool ticked);
    bool Ticked(int number) const;

    // What the chart draws: the shown run first, then the ticked ones oldest
    // first, each in its palette colour; with nothing ticked, the shown run
    // alone. A ticked run keeps its colour while others come and go.
    struct TDrawn {
        const TRun* Run;
        TColor Colour;
    };
    std::vector<TDrawn> Drawn() const;

    // A name of blanks only is no name.
    void Rename(int number, const QString& name);
    // The newest remaining run is shown when the shown one goes.
    std::optional<TRun> Remove(int number);

private:
    struct TTick {
        int Number;
        // Into RunPalette(), never 0: that is the shown run's.
        std::size_t Colour;
    };

    std::vector<TRun>::iterator Position(int number);
    std::vector<TTick>::const_iterator TickOf(int number) const;
    // After the shown run changed: the ticks of other channels, or of the
    // shown run itself, go.
    void DropUnfitTicks();
    std::size_t FreeColour() const;

    std::size_t bound_;
    std::vector<TRun> runs_;
    std::vector<TTick> ticks_;
    std::optional<int> shown_;
    int nextNumber_ = 1;
};
