#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// A log of every byte on the line, one line each: the seconds since the
// simulator started, "<" for a byte the device received or ">" for one it
// sent, and the byte in decimal, e.g. "12.345 < 22". Each line is flushed at
// once, so a test can read the file while the simulator runs.
class ByteTrace {
public:
    // Throws std::system_error when the file cannot be created.
    explicit ByteTrace(const std::string& path);

    void received(double seconds, std::uint8_t byte) { write(seconds, '<', byte); }
    void sent(double seconds, std::uint8_t byte) { write(seconds, '>', byte); }

private:
    void write(double seconds, char direction, std::uint8_t byte);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};
