#pragma once

#include "DeviceCommands.h"
#include "LinkLine.h"
#include "ModemLines.h"

#include <cstdint>
#include <string>
#include <string_view>

// comphard: the program's one serial link to the Kavto and the device's byte
// protocol. It holds at most one port. Every operation is synchronous, meant
// for the user-interface thread; failures are values: 0 for a port that did
// not open, -1 for a byte that did not come.

// The results of DeviceReset.
inline constexpr std::string_view ResetOkText = "Ok";
inline constexpr std::string_view ResetFailedText = "Kein Erfolg bei Reset!";

// --- Serial link ---

// True from an open until ComClose or the next ComOpen, also while the held
// port is lost (see ComOpen).
bool ComIsOpen();
// Closes the held port, then opens and configures the one a mode string such
// as "COM3:9600,N,8,2" names. COMn is the path under the key "COMn" of section
// "Ports" of KAVTO.INI, else /dev/ttyS(n-1). Returns 1, or 0 when the port did
// not open (nothing held; one line on stderr says why) or could not be
// configured (then it stays held).
// A held port whose device hangs up (an adapter pulled) is lost: it is let go
// and acts as a silent device whose reads give -1 at once. Sends, reads and
// RTS changes look for a device under the same path again, at most every
// 250 ms, and open it from the same mode string, as here; one line on stderr
// tells of the loss and of the reopen.
int32_t ComOpen(const std::string& mode);
void ComClose();
// Looks after the held port without a byte on the line: notices that its
// device hung up and, while it is lost, looks for its return. Run now and
// then, it lets go of a pulled adapter at once, before the system gives the
// returning device another name, and takes it back while nothing polls.
void ComWatchPort();
// Sends the low 8 bits of value, then waits 2 ms; without a port does nothing.
// Bytes already waiting are dropped first: they cannot answer this byte.
void ComSendByte(int32_t value);
// The next byte, 0 to 255, as soon as it is there; -1 after 210 ms without
// one, and at once without a port or with a lost one.
int32_t ComReadByte();
// Sets (true) or clears the RTS line of the held port.
void ComSetRts(bool on);
// Where the link's line changes go: the held port's own lines, or, for as
// long as it is given, a stand-in that sees what a pseudo-terminal, which has
// no modem lines, cannot show. nullptr goes back to the port's lines. Without
// a port held, no line changes.
void ComUseModemLines(TModemLines* lines);
// Where the link talks: the port that ComOpen opened or, for as long as one
// is given, a line of another kind (LinkLine.h), such as a device model run
// in-process. Every send, read, line change and wait then goes to that line,
// as to an open port that never hangs up. nullptr goes back to the port.
void ComUseLine(TLinkLine* line);
// Reads and drops bytes until a read times out, for at most a second: a
// device that streams without pause must not hold the caller for good.
void ComFlushInput();
// Busy-waits ms milliseconds on the millisecond clock (on a given line's clock).
void WaitMs(uint32_t ms);

// --- Device commands ---

// Sends a command that the device does not answer, then waits 1 ms more.
void DeviceCommand(int32_t command);
void DeviceOutputOn();
void DeviceOutputOff();
void DeviceLedOn();
void DeviceLedOff();
void DeviceBeep();
void DeviceLedBlink();
void DeviceSleep();
// Ends the noise measurement; the device needs 10 ms more afterwards.
void DeviceNoiseEnd();

// Pulses RTS, drains the input and pings the device up to three times:
// ResetOkText when it answers ready, else ResetFailedText.
std::string DeviceReset();

// Writes one memory cell; the device's two acknowledgements are dropped.
void DeviceWriteCell(uint8_t value, uint8_t address);
// The content of one memory cell, or -1 when the device did not answer.
int32_t DeviceReadCell(uint8_t address);
