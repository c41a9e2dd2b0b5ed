// The mode string parser ("COM3:9600,N,8,2") over any text: every setting it
// gives lies in its documented range, a port number in 1..256, and the
// settings it reads, written out again in the keyed form, read the same.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "LineTermios.h"
#include "ModeString.h"

#include <string>

namespace {

constexpr uint32_t kMaxBaudRate = 4000000;

char ParityLetter(Parity parity)
{
    switch (parity) {
    case Parity::None: return 'N';
    case Parity::Odd: return 'O';
    case Parity::Even: return 'E';
    case Parity::Mark: return 'M';
    case Parity::Space: return 'S';
    }
    FuzzCheck(false, "a parity is one of the five");
    return '?';
}

const char* StopBitsText(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::One: return "1";
    case StopBits::OnePointFive: return "1.5";
    case StopBits::Two: return "2";
    }
    FuzzCheck(false, "stop bits are 1, 1.5 or 2");
    return "?";
}

// The keyed form names each setting given, in an order of its own.
std::string KeyedForm(const LineSettings& settings)
{
    std::string text = "COM1:";
    if (settings.stopBits)
        text += std::string(" stop=") + StopBitsText(*settings.stopBits);
    if (settings.dataBits)
        text += " data=" + std::to_string(*settings.dataBits);
    if (settings.parity)
        text += std::string(" parity=") + ParityLetter(*settings.parity);
    if (settings.baudRate)
        text += " baud=" + std::to_string(*settings.baudRate);
    return text;
}

void CheckRanges(const LineSettings& settings)
{
    FuzzCheck(!settings.baudRate || (*settings.baudRate >= 1 && *settings.baudRate <= kMaxBaudRate),
              "a baud rate lies in 1..4000000");
    FuzzCheck(!settings.dataBits || (*settings.dataBits >= 5 && *settings.dataBits <= 8), "data bits lie in 5..8");
    FuzzCheck(settings != LineSettings{}, "a mode string that parses names at least one setting");
    if (settings.parity)
        ParityLetter(*settings.parity);
    if (settings.stopBits)
        StopBitsText(*settings.stopBits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::string_view mode = input.Rest();

    if (const auto number = ModePortNumber(mode))
        FuzzCheck(*number >= 1 && *number <= 256, "a port number lies in 1..256");

    const auto settings = ParseModeString(mode);
    if (!settings)
        return 0;
    CheckRanges(*settings);
    FuzzCheck(ParseModeString(KeyedForm(*settings)) == settings, "settings written out read the same");
    // Whatever the terminal had before, the settings map to termios or are refused.
    LineTermios(termios{}, *settings);
    return 0;
}
