#pragma once

#include "Measurement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// A journal keeps a measurement's readings on disk as they come, so that a
// crash or a power loss loses at most what was not written yet. It is text,
// one record per LF-terminated line, each ending in a space and the CRC-16 of
// the rest in hex, so that a garbled or half-written line counts as lost and
// never as a reading:
//   kavto-journal 1 …                          the magic and the version
//   head recorded 22 20000 <started> - - …     kind, channel, duration, when it began,
//                                               StoppedAfter, Ended (stored only)
//   s 0 118 …                                  a sample: time, count
//   r 20000 …                                  a restart: the next sample begins a part
//   n Versuch%201 …                            a new name, percent-encoded UTF-8
//   w %2Fhome%2Fa.csv 61 <sha-256 hex> …       a save: path, samples covered, its hash
// A point in time is "<ms since the epoch>/<offset from UTC in s>", "-" for none.

// A save of the run: the file written, how many samples it holds, and the
// SHA-256 of its bytes, to tell whether it is still what was saved.
struct TJournalSave {
    QString Path;
    std::size_t Samples = 0;
    QByteArray Sha256;

    bool operator==(const TJournalSave&) const = default;
};

struct TJournalContent {
    // A recording's Ended is its start plus its last sample's time.
    TMeasurement Measurement;
    QDateTime Started;
    // Empty until renamed.
    QString Name;
    // The last save noted.
    std::optional<TJournalSave> Saved;

    bool operator==(const TJournalContent&) const = default;
};

struct TJournalReading {
    // None: not a journal (no magic, or a head that is not one).
    std::optional<TJournalContent> Content;
    // Records that were damaged or cut off; a last line without its LF counts.
    std::size_t Lost = 0;
};

// Far beyond any run: a one-second recording restarting for more than five
// hours. Reading stops there, the rest counting as lost.
inline constexpr std::size_t JournalSampleBound = 1'000'000;

// The magic and the head, from the measurement's kind, channel, duration
// (a recording's row's, also past its restarts), StoppedAfter and (for a
// stored measurement) Ended; its samples go in lines of their own. The start
// must be valid.
QByteArray JournalHead(const TMeasurement& head, const QDateTime& started);
QByteArray JournalSampleLine(const TSample& sample);
// Comes before the sample at that time, the first of a new part, later than
// the samples before it.
QByteArray JournalRestartLine(std::uint32_t timeMs);
QByteArray JournalNameLine(const QString& name);
// Comes after the samples it covers.
QByteArray JournalSavedLine(const TJournalSave& save);

// Every whole record that fits what a workflow makes, in the order written;
// a damaged one is skipped and counted. Any bytes are safe to read.
TJournalReading ReadJournal(QByteArrayView bytes);
