#pragma once

#include "FaultyLine.h"

#include <cstdint>
#include <optional>
#include <string>

// The command line of kavto-sim.
struct SimOptions {
    std::optional<std::string> linkPath;
    std::optional<std::string> tracePath;
    double speed = 1.0;
    std::optional<std::uint32_t> seed;
    bool paced = false;
    LineFaults faults;
    bool help = false;
};

// The options of argv[1] on, or nothing and an error text for the user.
std::optional<SimOptions> ParseSimOptions(int argc, const char* const argv[], std::string& error);

// What --help shows.
extern const char* const SimUsage;
