/*
 * Keeps a tab's runs in the order they were added, along with which one is shown and which are
 * ticked to be drawn with it. Both are remembered by run number, because adding and removing move
 * the runs within their vector. For the same reason a pointer or reference handed out, including
 * the one Add returns, holds only until the next Add or Remove. Add, Show and Remove clear unfit
 * ticks whenever they change the shown run.
 */
#include "RunList.h"

#include "RunTexts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Black, orange, sky blue, bluish green, blue, vermilion, reddish purple.
constexpr std::array<TColor, 7> RunColours{0x000000, 0x009FE6, 0xE9B456, 0x739E00, 0xB27200, 0x005ED5, 0xA779CC};

// Counts share an axis only when they are of one known channel.
bool DrawnTogether(const TMeasurement& a, const TMeasurement& b)
{
    return !a.Foreign && !b.Foreign && a.Channel == b.Channel;
}

} // namespace

std::span<const TColor> RunPalette() { return RunColours; }

QString OverlayRefusalText(TOverlayRefusal refusal)
{
    switch (refusal) {
    case TOverlayRefusal::None: return {};
    case TOverlayRefusal::Shown: return Runs::tr("wird gezeigt");
    case TOverlayRefusal::OtherChannel: return Runs::tr("anderer Kanal");
    case TOverlayRefusal::TooMany:
        return Runs::tr("höchstens %1 Läufe zugleich").arg(RunColours.size());
    }
    return {};
}

// A bound of 0 is raised to 1; otherwise ToMakeRoom would take the front of an empty list.
TRunList::TRunList(std::size_t bound)
    : bound_(std::max<std::size_t>(bound, 1))
{
}

const std::vector<TRun>& TRunList::Runs() const { return runs_; }

const TRun* TRunList::ToMakeRoom() const
{
    if (runs_.size() < bound_)
        return nullptr;
    // New runs go to the end, so the first saved one found is the oldest. With a bound of 3 and
    // runs 1 unsaved, 2 and 3 saved, run 2 goes.
    const auto saved = std::ranges::find_if(runs_, &TRun::Saved);
    return saved != runs_.end() ? &*saved : &runs_.front();
}

TRunList::TAdded TRunList::Add(TRun run)
{
    std::optional<TRun> dropped;
    if (const TRun* room = ToMakeRoom())
        dropped = Remove(room->Number);
    // Replaces whatever number the caller's run carried. The counter only rises, so removing a run
    // frees no number.
    run.Number = nextNumber_++;
    TRun& added = runs_.emplace_back(std::move(run));
    shown_ = added.Number;
    DropUnfitTicks();
    return {added, std::move(dropped)};
}

const TRun* TRunList::Shown() const { return shown_ ? Find(*shown_) : nullptr; }

TRun* TRunList::Shown() { return shown_ ? Find(*shown_) : nullptr; }

// The cast is sound because this overload runs on a list that is not const.
TRun* TRunList::Find(int number) { return const_cast<TRun*>(std::as_const(*this).Find(number)); }

const TRun* TRunList::Find(int number) const
{
    const auto found = std::ranges::find(runs_, number, &TRun::Number);
    return found != runs_.end() ? &*found : nullptr;
}

void TRunList::Show(int number)
{
    if (!Find(number))
        return;
    shown_ = number;
    DropUnfitTicks();
}

TOverlayRefusal TRunList::Refusal(int number) const
{
    const TRun* shown = Shown();
    const TRun* run = Find(number);
    if (!run || !shown)
        return TOverlayRefusal::None;
    if (run == shown)
        return TOverlayRefusal::Shown;
    if (!DrawnTogether(run->Measurement, shown->Measurement))
        return TOverlayRefusal::OtherChannel;
    // The shown run takes one of the seven colours, so six ticks fit: at six, 6 + 1 >= 7 refuses
    // another. A run already ticked is exempt, as it needs no new colour.
    if (!Ticked(number) && ticks_.size() + 1 >= RunColours.size())
        return TOverlayRefusal::TooMany;
    return TOverlayRefusal::None;
}

bool TRunList::SetTicked(int number, bool ticked)
{
    if (!Find(number))
        return false;
    if (!ticked) {
        std::erase_if(ticks_, [number](const TTick& tick) { return tick.Number == number; });
        return true;
    }
    if (Refusal(number) != TOverlayRefusal::None)
        return false;
    // Ticking a ticked run succeeds and keeps its colour.
    if (!Ticked(number))
        ticks_.push_back({number, FreeColour()});
    return true;
}

bool TRunList::Ticked(int number) const { return TickOf(number) != ticks_.end(); }

std::vector<TRunList::TDrawn> TRunList::Drawn() const
{
    std::vector<TDrawn> drawn;
    const TRun* shown = Shown();
    if (!shown)
        return drawn;
    drawn.push_back({shown, RunColours[0]});
    // Walks the runs, not the ticks, which stand in the order they were set; this gives oldest
    // first.
    for (const TRun& run : runs_)
        if (const auto tick = TickOf(run.Number); tick != ticks_.end())
            drawn.push_back({&run, RunColours[tick->Colour]});
    return drawn;
}

void TRunList::Rename(int number, const QString& name)
{
    if (TRun* run = Find(number))
        run->Name = name.trimmed();
}

std::optional<TRun> TRunList::Remove(int number)
{
    const auto found = Position(number);
    if (found == runs_.end())
        return std::nullopt;
    TRun removed = std::move(*found);
    runs_.erase(found);
    // Has to precede DropUnfitTicks, which looks up each tick's run and uses it without a null
    // check.
    std::erase_if(ticks_, [number](const TTick& tick) { return tick.Number == number; });
    if (shown_ == number) {
        shown_ = runs_.empty() ? std::nullopt : std::optional<int>(runs_.back().Number);
        DropUnfitTicks();
    }
    return removed;
}

std::vector<TRun>::iterator TRunList::Position(int number)
{
    return std::ranges::find(runs_, number, &TRun::Number);
}

std::vector<TRunList::TTick>::const_iterator TRunList::TickOf(int number) const
{
    return std::ranges::find(ticks_, number, &TTick::Number);
}

void TRunList::DropUnfitTicks()
{
    const TRun* shown = Shown();
    std::erase_if(ticks_, [this, shown](const TTick& tick) {
        const TRun* run = Find(tick.Number);
        // With no run shown, every tick goes.
        return !shown || run == shown || !DrawnTogether(run->Measurement, shown->Measurement);
    });
}

std::size_t TRunList::FreeColour() const
{
    // Takes the lowest free colour: with 1 and 3 in use it gives 2. SetTicked calls this with at
    // most five ticks, so the result stays within 1 to 6.
    std::size_t colour = 1;
    while (std::ranges::any_of(ticks_, [colour](const TTick& tick) { return tick.Colour == colour; }))
        ++colour;
    return colour;
}
