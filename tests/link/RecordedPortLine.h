#pragma once

#include "MsClock.h"
#include "comphard.h"

#include <cstdint>
#include <vector>

// A serial port line that notes its line changes, with the millisecond
// clock's count, and that the link talks through for as long as it lives.
class RecordedPortLine : public TSerialLine {
public:
    struct Change {
        const char* line;
        bool on;
        uint32_t atMs;
    };

    void SetRts(bool on) override
    {
        changes.push_back({"RTS", on, clock_.Now()});
        TSerialLine::SetRts(on);
    }
    void SetDtr(bool on) override
    {
        changes.push_back({"DTR", on, clock_.Now()});
        TSerialLine::SetDtr(on);
    }

    std::vector<Change> changes;

private:
    MsClock clock_;
    ComLineInUse inUse_{*this};
};
