// The journal read from any bytes: it never loses more records than there
// are lines, and a journal it accepts gives back what it holds: written again
// from its content, it reads back as the same content, nothing lost.
#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "JournalFormat.h"
#include "JournalText.h"

#include <QByteArrayView>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const TJournalReading reading = ReadJournal(bytes);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))
        + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
    FuzzCheck(reading.Lost <= lines, "no more records lost than there are lines");
    if (!reading.Content)
        return 0;
    const TJournalReading again = ReadJournal(JournalText(*reading.Content));
    FuzzCheck(again.Content == reading.Content, "an accepted journal written again reads back as itself");
    FuzzCheck(again.Lost == 0, "an accepted journal written again loses nothing");
    return 0;
}
