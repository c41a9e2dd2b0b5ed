// The device protocol of comphard fed any byte stream: a device that sends a
// scripted stream, each byte after a gap of its own, whatever the link asks.
// The link runs a sequence of resets, cell reads and writes, recorder ticks,
// logger read-outs and flushes on the line's clock. Every operation sends
// exactly its protocol bytes, gives a result in its promised range and takes
// no longer on the line's clock than its read limits and waits allow.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "comphard.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// The link's promises in milliseconds: a read waits at most 210 ms, a send is
// followed by 2 ms, a command by 1 ms more, a flush stops after a second.
constexpr uint64_t kReadLimitMs = 210;
constexpr uint64_t kSendMs = 2;
constexpr uint64_t kFlushMs = 1000 + kReadLimitMs;
// Reset: RTS low 50 ms, 200 ms to settle, the flush, up to three pings with
// 10 ms for the answer.
constexpr uint64_t kResetMs = 50 + 200 + kFlushMs + 3 * (kSendMs + 10 + kReadLimitMs);
constexpr uint64_t kCellReadMs = 2 * kSendMs + kReadLimitMs;
constexpr uint64_t kCellWriteMs = 4 * kSendMs + 2 * kReadLimitMs;
// One byte on the 9600-baud line, 11 bits, takes more than a millisecond:
// no stream brings two bytes at the same moment.
constexpr uint64_t kByteMs = 1;
constexpr int kMaxOperations = 8;

// A device that sends its script whatever it is told. Time is the line's
// own; nothing here sleeps.
class ScriptedLine : public TLinkLine {
public:
    struct Arrival {
        uint64_t atMs;
        uint8_t value;
    };

    ScriptedLine(uint32_t startCount, std::deque<Arrival> script)
        : startCount_(startCount)
        , script_(std::move(script))
    {
    }

    bool IsOpen() const override { return true; }
    void SendByte(uint8_t value) override { sent_.push_back(value); }

    int32_t ReadByte(uint32_t limitMs) override
    {
        if (script_.empty() || script_.front().atMs > now_ + limitMs) {
            now_ += limitMs;
            lastRead_ = -1;
            return -1;
        }
        now_ = std::max(now_, script_.front().atMs);
        lastRead_ = script_.front().value;
        script_.pop_front();
        return lastRead_;
    }

    uint32_t NowMs() const override { return static_cast<uint32_t>(startCount_ + now_); }
    void WaitMs(uint32_t ms) override { now_ += ms; }
    void SetRts(bool on) override { rts_.push_back(on); }
    void SetDtr(bool) override {}

    uint64_t ElapsedMs() const { return now_; }
    int32_t LastRead() const { return lastRead_; }
    // What the link sent and how it set RTS since the last look.
    std::vector<uint8_t> TakeSent() { return std::exchange(sent_, {}); }
    std::vector<bool> TakeRts() { return std::exchange(rts_, {}); }

private:
    uint32_t startCount_;
    uint64_t now_ = 0;
    std::deque<Arrival> script_;
    std::vector<uint8_t> sent_;
    std::vector<bool> rts_;
    int32_t lastRead_ = -1;
};

// Gives the line to the link for one input and takes it back, however the input ends.
class LineInUse {
public:
    explicit LineInUse(TLinkLine& line) { ComUseLine(&line); }
    ~LineInUse() { ComUseLine(nullptr); }
    LineInUse(const LineInUse&) = delete;
    LineInUse& operator=(const LineInUse&) = delete;
};

bool IsReply(int32_t value) { return value >= -1 && value <= 255; }

void CheckReset(ScriptedLine& line)
{
    const std::string result = DeviceReset();
    FuzzCheck(result == ResetOkText || result == ResetFailedText, "a reset says Ok or that it failed");
    FuzzCheck(result != ResetOkText || line.LastRead() == ReadyReply, "only the ready answer makes a reset Ok");
    FuzzCheck(line.TakeRts() == std::vector<bool>{false, true}, "a reset pulses RTS low, then high");
    const auto sent = line.TakeSent();
    FuzzCheck(!sent.empty() && sent.size() <= 3, "a reset pings one to three times");
    FuzzCheck(std::ranges::all_of(sent, [](uint8_t b) { return b == cmdPing; }), "a reset sends nothing but pings");
}

void CheckCellRead(ScriptedLine& line, uint8_t address)
{
    FuzzCheck(IsReply(DeviceReadCell(address)), "a cell holds -1 to 255");
    FuzzCheck(line.TakeSent() == std::vector<uint8_t>{cmdReadCell, address}, "a cell read sends its command and address");
}

void CheckCellWrite(ScriptedLine& line, uint8_t value, uint8_t address)
{
    DeviceWriteCell(value, address);
    FuzzCheck(line.TakeSent() == std::vector<uint8_t>{cmdSetData, value, cmdStoreData, address},
              "a cell write sends its value and address");
}

// The recorder's tick: one channel command and its reply.
void CheckRecorderTick(ScriptedLine& line, uint8_t channel)
{
    ComSendByte(channel);
    FuzzCheck(IsReply(ComReadByte()), "a reading is -1 to 255");
    FuzzCheck(line.TakeSent() == std::vector<uint8_t>{channel}, "a tick sends its channel");
}

// The logger's read-out: the 61 readings from cell 3 on.
void CheckLoggerReadOut(ScriptedLine& line)
{
    for (int k = 0; k < LoggerReadings; ++k)
        CheckCellRead(line, static_cast<uint8_t>(FirstReadingCell + k));
}

template <typename Operation>
void WithinTime(ScriptedLine& line, uint64_t limitMs, const char* promise, Operation operation)
{
    const uint64_t start = line.ElapsedMs();
    operation();
    FuzzCheck(line.ElapsedMs() - start <= limitMs, promise);
}

std::deque<ScriptedLine::Arrival> ScriptOf(FuzzInput& input)
{
    std::deque<ScriptedLine::Arrival> script;
    uint64_t at = 0;
    while (!input.Empty()) {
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
    ScriptedLine line(input.Raw<uint32_t>(), ScriptOf(input));
    const LineInUse inUse(line);

    for (const Operation& op : operations) {
        switch (op.kind % 6) {
        case 0: WithinTime(line, kResetMs, "a reset ends in time", [&] { CheckReset(line); }); break;
        case 1: WithinTime(line, kCellReadMs, "a cell read ends in time", [&] { CheckCellRead(line, op.first); }); break;
        case 2:
            WithinTime(line, kCellWriteMs, "a cell write ends in time", [&] { CheckCellWrite(line, op.first, op.second); });
            break;
        case 3:
            WithinTime(line, kSendMs + kReadLimitMs, "a tick ends in time", [&] { CheckRecorderTick(line, op.first); });
            break;
        case 4:
            WithinTime(line, LoggerReadings * kCellReadMs, "a read-out ends in time", [&] { CheckLoggerReadOut(line); });
            break;
        default: WithinTime(line, kFlushMs, "a flush ends in time", [] { ComFlushInput(); }); break;
        }
    }
    return 0;
}
