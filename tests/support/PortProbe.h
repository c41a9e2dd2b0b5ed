#pragma once

#include "SerialPort.h"

#include <string>

// Whether another program could open the port now: false while somebody holds
// it, and for whatever is no port at all.
inline bool IsFree(const std::string& path)
{
    SerialPort probe;
    std::string whyNot;
    return probe.Open(path, whyNot);
}
