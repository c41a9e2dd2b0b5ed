/*
 * Checks what FaultyLine does to a device's replies: dropping them, putting garbage in their
 * place, delaying them, turning one into a stream of bytes, or losing them while the device is
 * away. Times are passed in as offsets from a fixed start, so a minute on the line costs no
 * waiting, and a fixed seed makes the random choices repeatable. ReplyOnce puts one reply through
 * and gathers what comes out as a Fate, which the predicates below it classify for the tests of
 * shares. The tests of order, streams and absences look at takeDue, nextDue and listening
 * directly.
 */
#include "FaultyLine.h"
#include "PacedLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Clock = FaultyLine::Clock;

const Clock::time_point faultsStart{};
constexpr std::uint32_t kSeed = 5;
constexpr std::uint8_t kReply = 0xA5;

// What came of one reply: the bytes at once, and those that followed within a second.
struct Fate {
    Bytes atOnce;
    Bytes later;
    // Empty when nothing more was due within the second.
    std::optional<Clock::duration> lateBy;
};

// Takes what is due at once first, so that nextDue then tells only of bytes held back. Calls must
// lie more than a second apart when replies can be late, or one reply's bytes would count towards
// the next.
Fate ReplyOnce(FaultyLine& line, Clock::time_point now)
{
    line.reply(kReply, now);
    Fate fate{line.takeDue(now), {}, {}};
    if (const auto due = line.nextDue(); due && *due < now + 1s) {
        fate.lateBy = *due - now;
        fate.later = line.takeDue(now + 1s);
    }
    return fate;
}

struct ShareCase {
    const char* name;
    LineFaults faults;
    bool (*is)(const Fate&);
};

bool Dropped(const Fate& fate) { return fate.atOnce.empty() && fate.later.empty(); }
// Garbage that happens to be the single byte kReply cannot be told from an untouched reply and
// counts as Sent.
bool Garbled(const Fate& fate)
{
    return !fate.atOnce.empty() && fate.atOnce.size() <= FaultyLine::kMaxGarbageBytes && fate.later.empty() &&
           fate.atOnce != Bytes{kReply};
}
bool Late(const Fate& fate)
{
    return fate.atOnce.empty() && fate.later == Bytes{kReply} && fate.lateBy >= FaultyLine::kLateMin &&
           fate.lateBy <= FaultyLine::kLateMax;
}
bool Sent(const Fate& fate) { return fate.atOnce == Bytes{kReply} && fate.later.empty(); }

// Each share given alone, once as every reply and once as about a third:
// the replies it takes meet its fate, all others go out as they are.
TEST(FaultyLine, EachShareGivesItsFateToThatShareOfTheReplies)
{
    const ShareCase cases[] = {
        {"none", {}, Sent},
        {"drop", {.dropShare = 1}, Dropped},
        {"garbage", {.garbageShare = 1}, Garbled},
        {"late", {.lateShare = 1}, Late},
    };
    for (const ShareCase& c : cases) {
        for (const double share : {1.0, 0.3}) {
            LineFaults faults = c.faults;
            // Scaling all three shares changes only the one the case sets, as the others are 0.
            for (double* s : {&faults.dropShare, &faults.garbageShare, &faults.lateShare})
                *s = *s * share;
            FaultyLine line(faults, kSeed, faultsStart);
            constexpr int replies = 600;
            int met = 0;
            for (int i = 0; i < replies; ++i) {
                const Fate fate = ReplyOnce(line, faultsStart + i * 2s);
                met += c.is(fate) ? 1 : 0;
                EXPECT_TRUE(c.is(fate) || Sent(fate)) << c.name << " " << i;
            }
            // With no faults every reply is sent, whatever the share. Otherwise a share of 0.3
            // expects 180 of the 600, give or take 36.
            const double expected = c.is == Sent ? replies : replies * share;
            EXPECT_NEAR(met, expected, replies * 0.06) << c.name << " at " << share;
        }
    }
}

TEST(FaultyLine, TheSharesTogetherSplitTheRepliesByTheSeed)
{
    const LineFaults faults{.dropShare = 0.2, .garbageShare = 0.2, .lateShare = 0.2};
    const auto fates = [&faults](std::uint32_t seed) {
        FaultyLine line(faults, seed, faultsStart);
        std::vector<int> kinds;
        for (int i = 0; i < 500; ++i) {
            const Fate fate = ReplyOnce(line, faultsStart + i * 2s);
            // 3 is what remains once the other fates are ruled out: garbage.
            kinds.push_back(Dropped(fate) ? 0 : Late(fate) ? 1 : Sent(fate) ? 2 : 3);
        }
        return kinds;
    };
    const std::vector<int> first = fates(kSeed);
    EXPECT_EQ(fates(kSeed), first);
    EXPECT_NE(fates(kSeed + 1), first);
    // A share of 0.2 of 500 replies makes about 100 of each fault; 70 to 130 pass.
    for (const int kind : {0, 1, 3})
        EXPECT_NEAR(std::count(first.begin(), first.end(), kind), 100, 30) << kind;
}

TEST(FaultyLine, NothingOvertakesALateReply)
{
    FaultyLine line({.lateShare = 0.5}, kSeed, faultsStart);
    Bytes made;
    for (std::uint8_t i = 0; i < 100; ++i) {
        // Each byte's value is its number and so tells when it was made: byte 40 at 40 ms. The
        // lateness is worked out from that below.
        line.reply(i, faultsStart + i * 1ms);
        made.push_back(i);
    }
    Bytes carried;
    int heldBack = 0;
    for (Clock::time_point now = faultsStart; now < faultsStart + 2s; now += 1ms) {
        for (const std::uint8_t byte : line.takeDue(now)) {
            carried.push_back(byte);
            heldBack += now - (faultsStart + byte * 1ms) >= FaultyLine::kLateMin ? 1 : 0;
        }
    }
    EXPECT_EQ(carried, made);
    // Only about 50 are late themselves, so more than 60 held back means prompt replies waited
    // too.
    EXPECT_GT(heldBack, 60) << "about half are late, and most of the others wait behind one";
}

TEST(FaultyLine, EveryFiftiethReplyBecomesAStreamAndTheDeviceIsDeafMeanwhile)
{
    FaultyLine line({.streamSeconds = 0.5}, kSeed, faultsStart);
    Clock::time_point now = faultsStart;
    // Stops one short of the count: these replies pass unharmed, and the one after the loop sets
    // off the stream.
    for (std::uint64_t i = 1; i < FaultyLine::kRepliesPerStream; ++i) {
        now += 10ms;
        ASSERT_EQ(ReplyOnce(line, now).atOnce, Bytes{kReply}) << i;
    }
    now += 10ms;
    line.reply(kReply, now);
    EXPECT_FALSE(line.listening(now));
    // A byte after another at the line's pace, for half a second.
    Bytes streamed;
    for (Clock::time_point at = now; at < now + 1s; at += 1ms) {
        const Bytes bytes = line.takeDue(at);
        // A byte of 11 bits at 9600 baud takes about 1.15 ms, longer than the step, so no step may
        // yield two. Half a second holds about 436.
        EXPECT_LE(bytes.size(), 1u);
        streamed.insert(streamed.end(), bytes.begin(), bytes.end());
    }
    const double expected = 0.5 / std::chrono::duration<double>(Kavto9600ByteTime).count();
    EXPECT_NEAR(static_cast<double>(streamed.size()), expected, 2);
    // std::unique drops only equal neighbours, so the bytes are sorted before the distinct values
    // are counted, out of 256 possible.
    std::sort(streamed.begin(), streamed.end());
    EXPECT_GT(std::unique(streamed.begin(), streamed.end()) - streamed.begin(), 200) << "random bytes";
    EXPECT_TRUE(line.listening(now + 501ms));
    EXPECT_FALSE(line.listening(now + 499ms));
    // The count goes on: the next stream is fifty replies later.
    for (std::uint64_t i = 1; i < FaultyLine::kRepliesPerStream; ++i)
        ASSERT_EQ(ReplyOnce(line, now + 1s + i * 10ms).atOnce, Bytes{kReply}) << i;
    line.reply(kReply, now + 2s);
    EXPECT_FALSE(line.listening(now + 2s));
}

struct AwayCase {
    const char* name;
    LineFaults faults;
    // Times since the start, each with whether the device listens then.
    std::vector<std::pair<Clock::duration, bool>> listening;
};

TEST(FaultyLine, AwayKeepsTheDeviceDeafAndLosesWhatItSendsForTheTimesGiven)
{
    // A single absence begins after as long as it lasts: 2 seconds away means deaf from 2 s until
    // just before 4 s, then never again. With a repeat of 3 seconds, one second away means deaf
    // from 3 to 4 s, 6 to 7 s and 9 to 10 s.
    const AwayCase cases[] = {
        {"once", {.awaySeconds = 2}, {{0s, true}, {1999ms, true}, {2s, false}, {3999ms, false}, {4s, true}, {60s, true}}},
        {"repeated",
         {.awaySeconds = 1, .awayEverySeconds = 3},
         {{0s, true}, {2999ms, true}, {3s, false}, {3999ms, false}, {4s, true}, {6500ms, false}, {9500ms, false},
          {10s, true}}},
    };
    for (const AwayCase& c : cases) {
        for (const auto& [since, listening] : c.listening) {
            // A new line for each time, so no check depends on the replies or questions before it.
            FaultyLine line(c.faults, kSeed, faultsStart);
            EXPECT_EQ(line.listening(faultsStart + since), listening) << c.name << " at " << since.count();
            line.reply(kReply, faultsStart + since);
            EXPECT_EQ(line.takeDue(faultsStart + since), listening ? Bytes{kReply} : Bytes{}) << c.name;
        }
    }
}

TEST(FaultyLine, ALateReplyThatComesDueWhileTheDeviceIsAwayIsLost)
{
    FaultyLine line({.lateShare = 1, .awaySeconds = 1}, kSeed, faultsStart);
    line.reply(kReply, faultsStart + 900ms); // due between 1.2 and 1.3 s
    EXPECT_EQ(line.takeDue(faultsStart + 1500ms), Bytes{});
    // Nothing is left due, so the reply is gone and not merely held until the device returns at 2
    // s.
    EXPECT_EQ(line.nextDue(), std::nullopt);
}

} // namespace
