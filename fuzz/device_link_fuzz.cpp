// The device protocol of comphard fed any byte stream: a device that sends a
// scripted stream, each byte after a gap of its own, whatever the link asks.
// The link runs a sequence of resets, cell reads and writes, recorder ticks,
// logger read-outs and flushes on the line's clock. Every operation sends
// exactly its protocol bytes and takes no longer on the line's clock than its
// read limits and waits allow. The script alone tells what each read must
// give: a send drops whatever waits, so a reply is the first byte that
// arrives after its request, and only if it arrives within the read's limit.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "comphard.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The link's promises in milliseconds: a read waits at most 210 ms, a send is
// followed by 2 ms, a command by 1 ms more, a flush stops after a second.
constexpr uint64_t kReadLimitMs = 210;
constexpr uint64_t kSendMs = 2;
constexpr uint64_t kFlushLimitMs = 1000;
constexpr uint64_t kFlushMs = kFlushLimitMs + kReadLimitMs;
// Reset: RTS low 50 ms, 200 ms to settle, the flush, up to three pings with
// 10 ms for the answer.
constexpr uint64_t kResetLowMs = 50;
constexpr uint64_t kResetSettleMs = 200;
constexpr uint64_t kPingAnswerMs = 10;
constexpr size_t kResetPings = 3;
constexpr uint64_t kResetMs =
    kResetLowMs + kResetSettleMs + kFlushMs + kResetPings * (kSendMs + kPingAnswerMs + kReadLimitMs);
constexpr uint64_t kCellReadMs = 2 * kSendMs + kReadLimitMs;
constexpr uint64_t kCellWriteMs = 4 * kSendMs + 2 * kReadLimitMs;
// One byte on the 9600-baud line, 11 bits, takes more than a millisecond:
// no stream brings two bytes at the same moment.
constexpr uint64_t kByteMs = 1;
constexpr int kMaxOperations = 8;
// Fewer bytes than a send drops at most before it goes out, so that no byte
// that waits then is left behind for a reply.
constexpr size_t kMaxScriptBytes = 4096;

// A byte on the line at a moment of the line's clock: one the device sends,
// or one the link sends.
struct Timed {
    uint64_t atMs;
    uint8_t value;
};
using Script = std::vector<Timed>;

// A device that sends its script whatever it is told. Time is the line's
// own; nothing here sleeps.
class ScriptedLine : public TLinkLine {
public:
    struct RtsChange {
        uint64_t atMs;
        bool on;
    };

    ScriptedLine(uint32_t startCount, const Script& script)
        : startCount_(startCount)
        , script_(script)
    {
    }

    bool IsOpen() const override { return true; }
    void SendByte(uint8_t value) override { sent_.push_back({now_, value}); }

    int32_t ReadByte(uint32_t limitMs) override
    {
        if (!firstReadAfterRts_)
            firstReadAfterRts_ = now_;
        if (next_ == script_.size() || script_[next_].atMs > now_ + limitMs) {
            now_ += limitMs;
            return -1;
        }
        now_ = std::max(now_, script_[next_].atMs);
        return script_[next_++].value;
    }

    uint32_t NowMs() const override { return static_cast<uint32_t>(startCount_ + now_); }
    void WaitMs(uint32_t ms) override { now_ += ms; }
    void SetRts(bool on) override
    {
        rts_.push_back({now_, on});
        firstReadAfterRts_.reset();
    }
    void SetDtr(bool) override {}

    uint64_t ElapsedMs() const { return now_; }
    // What the link sent and how it set RTS since the last look.
    std::vector<Timed> TakeSent() { return std::exchange(sent_, {}); }
    std::vector<RtsChange> TakeRts() { return std::exchange(rts_, {}); }
    // When the link first read after it last set RTS.
    std::optional<uint64_t> FirstReadAfterRts() const { return firstReadAfterRts_; }

private:
    uint32_t startCount_;
    uint64_t now_ = 0;
    const Script& script_;
    size_t next_ = 0;
    std::vector<Timed> sent_;
    std::vector<RtsChange> rts_;
    std::optional<uint64_t> firstReadAfterRts_;
};

bool IsReply(int32_t value) { return value >= -1 && value <= 255; }

std::vector<uint8_t> ValuesOf(const std::vector<Timed>& bytes)
{
    std::vector<uint8_t> values;
    for (const Timed& byte : bytes)
        values.push_back(byte.value);
    return values;
}

// The first byte of the script that arrives after `afterMs` and by `byMs`.
const Timed* FirstArrival(const Script& script, uint64_t afterMs, uint64_t byMs)
{
    const auto next = std::ranges::upper_bound(script, afterMs, {}, &Timed::atMs);
    return next != script.end() && next->atMs <= byMs ? &*next : nullptr;
}

// What a read gives that starts waitMs after a request went out at sentAtMs,
// and when it ends: the first byte after the request, as soon as it is there,
// or -1 at the end of the read's limit.
struct Reply {
    int32_t value;
    uint64_t endMs;
};

Reply ExpectedReply(const Script& script, uint64_t sentAtMs, uint64_t waitMs)
{
    const uint64_t readFrom = sentAtMs + waitMs;
    if (const Timed* reply = FirstArrival(script, sentAtMs, readFrom + kReadLimitMs))
        return {reply->value, std::max(readFrom, reply->atMs)};
    return {-1, readFrom + kReadLimitMs};
}

// A flush that ran from startMs to endMs stopped at a read limit's silence, or
// once its second was over.
bool FlushStoppedAtSilenceOrLimit(const Script& script, uint64_t startMs, uint64_t endMs)
{
    return endMs - startMs >= kFlushLimitMs || !FirstArrival(script, endMs - kReadLimitMs, endMs);
}

void CheckReset(ScriptedLine& line, const Script& script)
{
    const std::string result = DeviceReset();
    FuzzCheck(result == ResetOkText || result == ResetFailedText, "a reset says Ok or that it failed");
    const auto rts = line.TakeRts();
    FuzzCheck(rts.size() == 2 && !rts[0].on && rts[1].on, "a reset pulses RTS low, then high");
    FuzzCheck(rts[1].atMs - rts[0].atMs >= kResetLowMs, "a reset holds RTS low for 50 ms");
    const auto sent = line.TakeSent();
    FuzzCheck(!sent.empty() && sent.size() <= kResetPings, "a reset pings one to three times");
    FuzzCheck(std::ranges::all_of(sent, [](const Timed& b) { return b.value == cmdPing; }),
              "a reset sends nothing but pings");
    const auto firstRead = line.FirstReadAfterRts();
    FuzzCheck(firstRead && *firstRead >= rts[1].atMs + kResetSettleMs, "a reset lets the device settle 200 ms");
    FuzzCheck(FlushStoppedAtSilenceOrLimit(script, *firstRead, sent.front().atMs),
              "a reset drains until the device is silent for a read limit, or for a second");
    for (size_t ping = 0; ping < sent.size(); ++ping) {
        const Reply answer = ExpectedReply(script, sent[ping].atMs, kSendMs + kPingAnswerMs);
        if (ping + 1 < sent.size()) {
            FuzzCheck(answer.value == -1, "a reset pings again only after a silence");
            FuzzCheck(sent[ping + 1].atMs == answer.endMs, "a reset pings again when the read limit is over");
            continue;
        }
        FuzzCheck(answer.value != -1 || sent.size() == kResetPings,
                  "a reset pings until an answer, at most three times");
        FuzzCheck((result == ResetOkText) == (answer.value == ReadyReply), "a reset is Ok exactly on the ready answer");
        FuzzCheck(line.ElapsedMs() == answer.endMs, "a reset ends with the read of its last ping's answer");
    }
}

void CheckCellRead(ScriptedLine& line, const Script& script, uint8_t address)
{
    const int32_t value = DeviceReadCell(address);
    FuzzCheck(IsReply(value), "a cell holds -1 to 255");
    const auto sent = line.TakeSent();
    FuzzCheck(ValuesOf(sent) == std::vector<uint8_t>{cmdReadCell, address},
              "a cell read sends its command and address");
    const Reply expected = ExpectedReply(script, sent.back().atMs, kSendMs);
    FuzzCheck(value == expected.value, "a cell read gives the first byte after its address, within the read limit");
    FuzzCheck(line.ElapsedMs() == expected.endMs, "a cell read ends as its reply arrives, or at the read limit");
}

void CheckCellWrite(ScriptedLine& line, const Script& script, uint8_t value, uint8_t address)
{
    DeviceWriteCell(value, address);
    const auto sent = line.TakeSent();
    FuzzCheck(ValuesOf(sent) == std::vector<uint8_t>{cmdSetData, value, cmdStoreData, address},
              "a cell write sends its value and address");
    // Each acknowledgement is read after the value or the address went out.
    FuzzCheck(sent[2].atMs == ExpectedReply(script, sent[1].atMs, kSendMs).endMs,
              "a cell write stores once the value's acknowledgement arrived, or at the read limit");
    FuzzCheck(line.ElapsedMs() == ExpectedReply(script, sent[3].atMs, kSendMs).endMs,
              "a cell write ends as the address's acknowledgement arrives, or at the read limit");
}

// The recorder's tick: one channel command and its reply.
void CheckRecorderTick(ScriptedLine& line, const Script& script, uint8_t channel)
{
    ComSendByte(channel);
    const int32_t reading = ComReadByte();
    FuzzCheck(IsReply(reading), "a reading is -1 to 255");
    const auto sent = line.TakeSent();
    FuzzCheck(ValuesOf(sent) == std::vector<uint8_t>{channel}, "a tick sends its channel");
    const Reply expected = ExpectedReply(script, sent.back().atMs, kSendMs);
    FuzzCheck(reading == expected.value, "a reading is the first byte after its channel, within the read limit");
    FuzzCheck(line.ElapsedMs() == expected.endMs, "a tick ends as its reading arrives, or at the read limit");
}

// The logger's read-out: the 61 readings from cell 3 on.
void CheckLoggerReadOut(ScriptedLine& line, const Script& script)
{
    for (int k = 0; k < LoggerReadings; ++k)
        CheckCellRead(line, script, static_cast<uint8_t>(FirstReadingCell + k));
}

void CheckFlush(ScriptedLine& line, const Script& script)
{
    const uint64_t start = line.ElapsedMs();
    ComFlushInput();
    FuzzCheck(FlushStoppedAtSilenceOrLimit(script, start, line.ElapsedMs()),
              "a flush drains until the device is silent for a read limit, or for a second");
}

template <typename Operation>
void WithinTime(ScriptedLine& line, uint64_t limitMs, const char* promise, Operation operation)
{
    const uint64_t start = line.ElapsedMs();
    operation();
    FuzzCheck(line.ElapsedMs() - start <= limitMs, promise);
}

Script ScriptOf(FuzzInput& input)
{
    Script script;
    uint64_t at = 0;
    while (!input.Empty() && script.size() < kMaxScriptBytes) {
        at += kByteMs + input.Byte();
        script.push_back({at, input.Byte()});
    }
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    struct Operation {
        uint8_t kind;
        uint8_t first;
        uint8_t second;
    };
    std::vector<Operation> operations(input.Byte() % (kMaxOperations + 1));
    for (Operation& operation : operations)
        operation = {input.Byte(), input.Byte(), input.Byte()};
    const uint32_t startCount = input.Raw<uint32_t>();
    const Script script = ScriptOf(input);
    ScriptedLine line(startCount, script);
    const ComLineInUse inUse(line);

    for (const Operation& op : operations) {
        switch (op.kind % 6) {
        case 0: WithinTime(line, kResetMs, "a reset ends in time", [&] { CheckReset(line, script); }); break;
        case 1:
            WithinTime(line, kCellReadMs, "a cell read ends in time", [&] { CheckCellRead(line, script, op.first); });
            break;
        case 2:
            WithinTime(line, kCellWriteMs, "a cell write ends in time",
                       [&] { CheckCellWrite(line, script, op.first, op.second); });
            break;
        case 3:
            WithinTime(line, kSendMs + kReadLimitMs, "a tick ends in time",
                       [&] { CheckRecorderTick(line, script, op.first); });
            break;
        case 4:
            WithinTime(line, LoggerReadings * kCellReadMs, "a read-out ends in time",
                       [&] { CheckLoggerReadOut(line, script); });
            break;
        default: WithinTime(line, kFlushMs, "a flush ends in time", [&] { CheckFlush(line, script); }); break;
        }
    }
    return 0;
}
