#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>

class TWindowDriver;

// What the soak's user did and saw, beyond the recorder's own figures.
struct TSoakCounts {
    std::int64_t DirectVisits = 0;
    std::int64_t DirectPolls = 0;
    std::int64_t StoredStarted = 0;
    std::int64_t StoredRefused = 0;    // the reset before it failed
    std::int64_t StoredReadAtEnd = 0;  // read out automatically when the device reported the end
    std::int64_t StoredReadByHand = 0; // the end did not come: "Auslesen" pressed
    std::int64_t CellsMissing = 0;     // readings the read-outs did not get
    std::int64_t Copies = 0;
    std::int64_t CopiesWrong = 0;      // a clipboard table without the readings' lines
};

// The soak's user at the window: rounds of recordings with Autoneustart at
// 20 ms, visits to direct mode, a stored measurement read out automatically
// and copies as text from both tabs, until the time is up.
class SoakSchedule {
public:
    SoakSchedule(TWindowDriver& window, std::int64_t lengthMs);
    ~SoakSchedule();
    SoakSchedule(const SoakSchedule&) = delete;
    SoakSchedule& operator=(const SoakSchedule&) = delete;

    // Runs rounds until the time is up and leaves the window on its title
    // page with no recording running.
    void Run();
    const TSoakCounts& Counts() const { return counts_; }

private:
    void Round(int round);
    void StopRecording();
    void VisitDirect(int radio);
    void StoredMeasurement();
    void CopyAndCheck(int expectedLines);
    // Waits, unless the time is up; false once it is.
    bool WaitInTime(int ms);

    TWindowDriver& window_;
    QElapsedTimer clock_;
    std::int64_t lengthMs_;
    TSoakCounts counts_;
    QMetaObject::Connection directPolls_;
};

// Lets the window's timers and events run for a while.
void Wait(int ms);
// The lines of a copied table.
int TableLines(const QString& table);
