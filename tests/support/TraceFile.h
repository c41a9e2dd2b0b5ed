#pragma once

#include <fstream>
#include <string>
#include <vector>

// The bytes of a kavto-sim trace (--trace FILE), in their order on the line.
struct TracedByte {
    bool received; // by the device; else sent by it
    int value;
};

inline std::vector<TracedByte> TracedBytes(const std::string& path)
{
    std::vector<TracedByte> bytes;
    std::ifstream trace(path);
    for (std::string line; std::getline(trace, line);) {
        const auto at = line.find_first_of("<>");
        if (at != std::string::npos && at + 2 < line.size())
            bytes.push_back({line[at] == '<', std::stoi(line.substr(at + 2))});
    }
    return bytes;
}

// The bytes the device received, in order.
inline std::vector<int> ReceivedBytesOfTrace(const std::string& path)
{
    std::vector<int> received;
    for (const TracedByte& byte : TracedBytes(path))
        if (byte.received)
            received.push_back(byte.value);
    return received;
}
