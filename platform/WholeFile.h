#pragma once

#include <QString>

#include <cstdint>
#include <string>

// A file read whole, and only when it is a regular file of sensible size: a
// FIFO or device in its place is never waited on, and a huge file is refused
// by its size before a byte of it is read.
struct TWholeFile {
    enum class TState { Read, Missing, NotAFile, TooLarge, Unreadable };
    TState State = TState::Unreadable;
    // The errno of the call that failed, when Missing or Unreadable.
    int Error = 0;
    std::string Bytes;
};

TWholeFile ReadWholeFile(const QString& path, std::int64_t maxSize);
