#pragma once

#include "DeviceProtocol.h"
#include "LinkLine.h"
#include "SerialLine.h"

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>

// comphard: the program's one serial link to the Kavto and the device's byte
// protocol. It holds at most one port. Every operation is synchronous, meant
// for the user-interface thread; failures are values: 0 for a port that did
// not open, -1 for a byte that did not come. Its waits are in LinkTimings.h.

// The results of DeviceReset, as the status bar shows them; the window
// translates them in the context "comphard".
inline constexpr std::string_view ResetOkText = QT_TRANSLATE_NOOP("comphard", "Ok");
inline constexpr std::string_view ResetFailedText = QT_TRANSLATE_NOOP("comphard", "Kein Erfolg bei Reset!");

// --- Serial link ---

// The serial port line that ComOpen opens (SerialLine.h): the line the link
// talks through unless ComUseLine gives another.
TSerialLine& ComPortLine();
// Where the link talks: for as long as one is given, a line of another kind,
// such as a device model run in-process or a line that watches the port line.
// nullptr goes back to the port line.
void ComUseLine(TLinkLine* line);
// Gives the link a line for as long as it lives, however the scope ends.
class ComLineInUse {
public:
    explicit ComLineInUse(TLinkLine& line) { ComUseLine(&line); }
    ~ComLineInUse() { ComUseLine(nullptr); }
    ComLineInUse(const ComLineInUse&) = delete;
    ComLineInUse& operator=(const ComLineInUse&) = delete;
};

// True while the line leads to a device: from an open until ComClose or the
// next ComOpen, also while the held port is lost (SerialLine.h).
bool ComIsOpen();
// Closes the held port, then opens and configures the one a mode string such
// as "COM3:9600,N,8,2" names. Returns 1, or 0 when the port did not open
// (nothing held; one line on stderr says why) or could not be configured
// (then it stays held).
int32_t ComOpen(const std::string& mode);
void ComClose();
// Who the held port's device is (TSerialLine::HeldDevice); empty while none is held.
std::string ComHeldDevice();
// Looks after the held port without a byte on the line: notices that its
// device hung up and, while it is lost, looks for its return. Run now and
// then, it lets go of a pulled adapter at once, before the system gives the
// returning device another name, and takes it back while nothing polls.
void ComWatchPort();
// Sends the low 8 bits of value, then waits SendGapMs; without a port does nothing.
// Bytes already waiting are dropped first: they cannot answer this byte.
void ComSendByte(int32_t value);
// The next byte, 0 to 255, as soon as it is there; -1 after ReadLimitMs
// without one, and at once without a port.
int32_t ComReadByte();
// The byte that has come already, without waiting for one; -1 when none has.
int32_t ComWaitingByte();
// How many reads have waited their whole limit in vain: a caller tells by it
// whether the device left its request unanswered.
uint64_t ComUnansweredReads();
// Sets (true) or clears the RTS line of the held port.
void ComSetRts(bool on);
// Reads and drops bytes until a read times out, for at most FlushLimitMs: a
// device that streams without pause must not hold the caller for good.
void ComFlushInput();
// Busy-waits ms milliseconds on the line's clock.
void WaitMs(uint32_t ms);
// The line's clock in milliseconds, wrapping like timeGetTime: the system's
// on the serial port, a model's own in tests.
uint32_t ComNowMs();

// --- The end of a stored measurement ---

// The wait for a stored measurement's end byte. After cmdStartLogging the
// device's next byte, of any value, is the end of its stored measurement:
// the first byte that arrives counts as that end, whichever flow takes it (a
// reply read for another request, which still uses it as its reply, or a
// byte dropped before a send). A reset handshake stops the device's run
// without its end byte, so from its first step on no byte counts any more,
// neither its own replies nor any later flow's.
enum class TEndWatch { Off, Awaiting, Arrived, Reset };

// From this call on, the wait runs.
void ComAwaitEndByte();
// Where the wait stands; it stays Arrived or Reset until ComStopAwaitingEndByte.
TEndWatch ComEndWatch();
// When the reset that stopped the awaited run pulled the reset line, on the
// line's clock; meaningful while ComEndWatch() is Reset.
uint32_t ComEndWatchResetMs();
// Ends the watch: the wait is over or given up.
void ComStopAwaitingEndByte();

// --- Device commands ---

// Sends a command that the device does not answer, then waits CommandGapMs more.
void DeviceCommand(int32_t command);
// Ends the noise measurement; the device needs NoiseEndGapMs more afterwards.
void DeviceNoiseEnd();

// The reset handshake, one wait or one exchange a step, so that a caller
// with a window can let it have its turn in between: pulses RTS, drains the
// input and pings the device up to ResetProbes times. The bytes on the line
// are the same however long the steps lie apart.
class TResetHandshake {
public:
    // The device restarts: a run it was taking ends here, without its end
    // byte, and the ping's reply must not pass for one.
    TResetHandshake();
    // Left halfway through the pulse, the reset line goes back up.
    ~TResetHandshake();
    TResetHandshake(const TResetHandshake&) = delete;
    TResetHandshake& operator=(const TResetHandshake&) = delete;

    // The next wait or exchange; false once the outcome is known.
    bool Step();
    // ResetOkText when the device answered ready, else ResetFailedText;
    // empty until then.
    const std::string& Outcome() const { return outcome_; }

private:
    enum class TPhase { Pulse, Settle, Flush, Probe, Done };
    TPhase phase_ = TPhase::Pulse;
    uint32_t flushStartMs_ = 0;
    int probes_ = 0;
    std::string outcome_;
};

// The whole handshake at once, for a caller without a window.
std::string DeviceReset();

// Writes one memory cell; the device's two acknowledgements are dropped.
// Its halves are one exchange each.
void DeviceWriteCell(uint8_t value, uint8_t address);
void DeviceSetData(uint8_t value);
void DeviceStoreData(uint8_t address);
// The content of one memory cell, or -1 when the device did not answer.
int32_t DeviceReadCell(uint8_t address);
