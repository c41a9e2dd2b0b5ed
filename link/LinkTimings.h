#pragma once

#include <cstdint>

// How long the link waits, in milliseconds on the line's clock: for the
// device's replies, after the bytes it sends, and around a reset. The link
// keeps to these, and whatever bounds its pace takes them from here.

// The read limit of a reply: 200 ms plus 10 ms per byte, for one byte.
inline constexpr uint32_t ReadLimitMs = 210;
// After every byte sent.
inline constexpr uint32_t SendGapMs = 2;
// After a command the device does not answer, on top of its send.
inline constexpr uint32_t CommandGapMs = 1;
// The device needs this long more after the end of a noise measurement.
inline constexpr uint32_t NoiseEndGapMs = 10;
// The reset: RTS held low, then time for the device to restart.
inline constexpr uint32_t ResetLowMs = 50;
inline constexpr uint32_t ResetSettleMs = 200;
// From a ping to the read of its reply, and the pings before a reset fails.
inline constexpr uint32_t PingReplyGapMs = 10;
inline constexpr int ResetProbes = 3;
// The longest a drain of the input goes on reading.
inline constexpr uint32_t FlushLimitMs = 1000;
// How often a lost port is looked for again: a returning device is back
// within about a second while the program talks to it, at the cost of one
// stat() per try.
inline constexpr uint32_t ReopenEveryMs = 250;

// The longest one request and its reply take: the send and the read limit.
inline constexpr uint32_t ExchangeLimitMs = SendGapMs + ReadLimitMs;
// The longest a cell read takes: its command and address, and the read limit.
inline constexpr uint32_t CellReadLimitMs = 2 * SendGapMs + ReadLimitMs;
// The longest step of the reset handshake: a ping and the read of its reply.
inline constexpr uint32_t ResetStepLimitMs = SendGapMs + PingReplyGapMs + ReadLimitMs;
// A reset of a silent device: the pulse, the restart, a drain that finds
// nothing in one read, and every ping unanswered.
inline constexpr uint32_t SilentResetMs = ResetLowMs + ResetSettleMs + ReadLimitMs + ResetProbes * ResetStepLimitMs;
