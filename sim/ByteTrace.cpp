/*
 * Starts the trace afresh, emptying an existing file, then writes each byte as a text line such as
 * "0.500 > 75".
 */
#include "ByteTrace.h"

#include <cerrno>
#include <system_error>

ByteTrace::ByteTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w"))
{
    if (!file_)
        throw std::system_error(errno, std::generic_category(), "cannot create trace " + path);
}

void ByteTrace::write(double seconds, char direction, std::uint8_t byte)
{
    std::fprintf(file_.get(), "%.3f %c %u\n", seconds, direction, static_cast<unsigned>(byte));
    std::fflush(file_.get());
}
