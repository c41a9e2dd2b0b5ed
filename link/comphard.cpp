#include "comphard.h"

#include "DeviceProtocol.h"
#include "LinkTimings.h"
#include "MsClock.h"

namespace {

// More than the kernel keeps for a terminal: bytes waiting before a send are
// dropped up to this many, so a device that never pauses cannot hold a send.
constexpr int kMostDroppedBeforeSend = 8192;

TLinkLine* lineInUse = nullptr;

// While a stored measurement is awaited, the device's first byte is its end,
// whichever flow's read or drop takes it.
TEndWatch endWatch = TEndWatch::Off;
uint32_t endWatchResetMs = 0;

uint64_t unansweredReads = 0;

TLinkLine& Line() { return lineInUse ? *lineInUse : ComPortLine(); }

int32_t ReadFromLine(uint32_t limitMs)
{
    const int32_t value = Line().ReadByte(limitMs);
    if (value >= 0 && endWatch == TEndWatch::Awaiting)
        endWatch = TEndWatch::Arrived;
    if (value < 0 && limitMs > 0)
        ++unansweredReads;
    return value;
}

// A byte that came before a request cannot be its reply. Read as one, a
// reply that came too late or the rest of a burst would stand in for every
// later reading: the link would stay behind for good.
void DropWaitingInput()
{
    for (int dropped = 0; dropped < kMostDroppedBeforeSend && ReadFromLine(0) >= 0; ++dropped) {
    }
}

// One read of a drain begun at startMs: true while it goes on.
bool FlushedAByte(uint32_t startMs)
{
    return MsElapsed(startMs, Line().NowMs()) < FlushLimitMs && ComIsOpen() && ReadFromLine(ReadLimitMs) >= 0;
}

} // namespace

TSerialLine& ComPortLine()
{
    static TSerialLine line;
    return line;
}

void ComUseLine(TLinkLine* line) { lineInUse = line; }

bool ComIsOpen() { return Line().IsOpen(); }

int32_t ComOpen(const std::string& mode) { return ComPortLine().Open(mode); }

void ComClose() { ComPortLine().Close(); }

std::string ComHeldDevice() { return ComPortLine().HeldDevice().value_or(std::string()); }

void ComWatchPort() { ComPortLine().Watch(); }

// POSIX terminals keep no sticky error state that would stop the next
// transfer, so the link has nothing to clear before sending or reading.
void ComSendByte(int32_t value)
{
    if (!ComIsOpen())
        return;
    DropWaitingInput();
    Line().SendByte(static_cast<uint8_t>(value & 0xFF));
    WaitMs(SendGapMs);
}

int32_t ComReadByte() { return ComIsOpen() ? ReadFromLine(ReadLimitMs) : -1; }

int32_t ComWaitingByte() { return ComIsOpen() ? ReadFromLine(0) : -1; }

uint64_t ComUnansweredReads() { return unansweredReads; }

void ComSetRts(bool on)
{
    if (ComIsOpen())
        Line().SetRts(on);
}

void ComFlushInput()
{
    const uint32_t start = Line().NowMs();
    while (FlushedAByte(start)) {
    }
}

void WaitMs(uint32_t ms) { Line().WaitMs(ms); }

uint32_t ComNowMs() { return Line().NowMs(); }

void ComAwaitEndByte() { endWatch = TEndWatch::Awaiting; }

TEndWatch ComEndWatch() { return endWatch; }

uint32_t ComEndWatchResetMs() { return endWatchResetMs; }

void ComStopAwaitingEndByte() { endWatch = TEndWatch::Off; }

void DeviceCommand(int32_t command)
{
    ComSendByte(command);
    WaitMs(CommandGapMs);
}

void DeviceNoiseEnd()
{
    DeviceCommand(cmdNoiseEnd);
    WaitMs(NoiseEndGapMs);
}

TResetHandshake::TResetHandshake()
{
    if (endWatch == TEndWatch::Awaiting) {
        endWatch = TEndWatch::Reset;
        endWatchResetMs = ComNowMs();
    }
}

TResetHandshake::~TResetHandshake()
{
    if (phase_ == TPhase::Settle)
        ComSetRts(true);
}

bool TResetHandshake::Step()
{
    switch (phase_) {
    case TPhase::Pulse:
        ComSetRts(false);
        WaitMs(ResetLowMs);
        phase_ = TPhase::Settle;
        return true;
    case TPhase::Settle:
        ComSetRts(true);
        WaitMs(ResetSettleMs);
        flushStartMs_ = ComNowMs();
        phase_ = TPhase::Flush;
        return true;
    case TPhase::Flush:
        // The drain of ComFlushInput, a byte a step.
        if (!FlushedAByte(flushStartMs_))
            phase_ = TPhase::Probe;
        return true;
    case TPhase::Probe: {
        ComSendByte(cmdPing);
        WaitMs(PingReplyGapMs);
        const int32_t reply = ComReadByte();
        // A wrong answer ends the probing.
        if (reply >= 0 || ++probes_ == ResetProbes) {
            outcome_ = std::string(reply == ReadyReply ? ResetOkText : ResetFailedText);
            phase_ = TPhase::Done;
        }
        return phase_ != TPhase::Done;
    }
    case TPhase::Done:
        break;
    }
    return false;
}

std::string DeviceReset()
{
    TResetHandshake handshake;
    while (handshake.Step()) {
    }
    return handshake.Outcome();
}

void DeviceWriteCell(uint8_t value, uint8_t address)
{
    DeviceSetData(value);
    DeviceStoreData(address);
}

void DeviceSetData(uint8_t value)
{
    ComSendByte(cmdSetData);
    ComSendByte(value);
    ComReadByte();
}

void DeviceStoreData(uint8_t address)
{
    ComSendByte(cmdStoreData);
    ComSendByte(address);
    ComReadByte();
}

int32_t DeviceReadCell(uint8_t address)
{
    ComSendByte(cmdReadCell);
    ComSendByte(address);
    return ComReadByte();
}
