/*
 * Reads the text of a mode string into line settings, or into nothing at the first part that is
 * not valid. ParseModeString takes off a leading port name, then picks Keyed or Positional by
 * whether a '=' occurs. Both cut the text with Split and pass each piece through Take to one small
 * reader per setting, so the two forms accept the same values. ModePortNumber works by itself and
 * looks at the port name alone.
 */
#include "ModeString.h"

#include "AsciiText.h"

#include <charconv>
#include <vector>

namespace {

constexpr int kMaxPortNumber = 256;
constexpr uint32_t kMaxBaudRate = 4000000;

// A whole field of decimal digits, nothing else.
std::optional<uint32_t> Number(std::string_view text)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "96x" reads 96 but ends early. A sign or a number beyond 32 bits is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Length of the leading "COMn" of a mode string, 0 when there is none.
size_t PortNameLength(std::string_view mode)
{
    if (mode.size() < 4 || !EqualsIgnoringAsciiCase(mode.substr(0, 3), "COM"))
        return 0;
    size_t end = 3;
    while (end < mode.size() && mode[end] >= '0' && mode[end] <= '9')
        ++end;
    // "COM" with no digit after it is no port name.
    return end > 3 ? end : 0;
}

std::optional<uint32_t> BaudRate(std::string_view text)
{
    const auto value = Number(text);
    if (!value)
        return std::nullopt;
    // The mode command's old abbreviations: the first two digits of the rate.
    switch (*value) {
    case 11: return 110;
    case 15: return 150;
    case 30: return 300;
    case 60: return 600;
    case 12: return 1200;
    case 24: return 2400;
    case 48: return 4800;
    case 96: return 9600;
    case 19: return 19200;
    default: break;
    }
    // A rate in this range need not be one a port can have: 12345 passes here and is refused by
    // LineTermios.
    if (*value == 0 || *value > kMaxBaudRate)
        return std::nullopt;
    return value;
}

std::optional<Parity> ParityOf(std::string_view text)
{
    if (text.size() != 1)
        return std::nullopt;
    switch (AsciiUpper(text.front())) {
    case 'N': return Parity::None;
    case 'O': return Parity::Odd;
    case 'E': return Parity::Even;
    case 'M': return Parity::Mark;
    case 'S': return Parity::Space;
    default: return std::nullopt;
    }
}

std::optional<int> DataBits(std::string_view text)
{
    const auto value = Number(text);
    if (!value || *value < 5 || *value > 8)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<StopBits> StopBitsOf(std::string_view text)
{
    if (text == "1")
        return StopBits::One;
    if (text == "1.5")
        return StopBits::OnePointFive;
    if (text == "2")
        return StopBits::Two;
    return std::nullopt;
}

std::vector<std::string_view> Split(std::string_view text, auto isSeparator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end to add the last piece, so even an empty text gives one piece and
    // fields[0] in Positional exists.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Sets one setting from its text; false when the text is not valid for it or
// the setting was given before.
template <typename T, typename Reader>
bool Take(std::optional<T>& setting, std::string_view text, Reader read)
{
    const auto value = read(TrimmedAscii(text));
    // With "baud=9600 baud=1200" the second baud finds the setting taken and fails the string.
    if (!value || setting)
        return false;
    setting = *value;
    return true;
}

std::optional<LineSettings> Positional(std::string_view text)
{
    const auto fields = Split(text, [](char c) { return c == ','; });
    if (fields.size() > 4)
        return std::nullopt;
    LineSettings settings;
    // A comma promises a field: "9600,,8" and "9600," fail on the empty piece.
    const bool valid = Take(settings.baudRate, fields[0], BaudRate)
        && (fields.size() < 2 || Take(settings.parity, fields[1], ParityOf))
        && (fields.size() < 3 || Take(settings.dataBits, fields[2], DataBits))
        && (fields.size() < 4 || Take(settings.stopBits, fields[3], StopBitsOf));
    return valid ? std::optional(settings) : std::nullopt;
}

std::optional<LineSettings> Keyed(std::string_view text)
{
    LineSettings settings;
    for (const auto word : Split(text, IsAsciiSpace)) {
        if (word.empty())
            continue;
        // Blanks separate the words, so "baud = 9600" fails here at "baud".
        const auto equals = word.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const auto key = word.substr(0, equals);
        const auto value = word.substr(equals + 1);
        // Stays false for an unknown key, which makes the whole string malformed.
        bool valid = false;
        if (EqualsIgnoringAsciiCase(key, "baud"))
            valid = Take(settings.baudRate, value, BaudRate);
        else if (EqualsIgnoringAsciiCase(key, "parity"))
            valid = Take(settings.parity, value, ParityOf);
        else if (EqualsIgnoringAsciiCase(key, "data"))
            valid = Take(settings.dataBits, value, DataBits);
        else if (EqualsIgnoringAsciiCase(key, "stop"))
            valid = Take(settings.stopBits, value, StopBitsOf);
        if (!valid)
            return std::nullopt;
    }
    if (settings == LineSettings{})
        return std::nullopt;
    return settings;
}

} // namespace

std::optional<int> ModePortNumber(std::string_view mode)
{
    const size_t length = PortNameLength(mode);
    if (length == 0)
        return std::nullopt;
    const auto number = Number(mode.substr(3, length - 3));
    // COM0 and COM257 name no port.
    if (!number || *number < 1 || *number > kMaxPortNumber)
        return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<LineSettings> ParseModeString(std::string_view mode)
{
    std::string_view settings = mode;
    if (const size_t nameLength = PortNameLength(mode); nameLength > 0) {
        settings.remove_prefix(nameLength);
        // After the name comes a colon or a blank: "COM3:9600" and "COM3 9600" are read, "COM3"
        // and "COM3x" are not.
        if (!settings.empty() && settings.front() == ':')
            settings.remove_prefix(1);
        else if (settings.empty() || !IsAsciiSpace(settings.front()))
            return std::nullopt;
    }
    settings = TrimmedAscii(settings);
    if (settings.empty())
        return std::nullopt;
    // One '=' anywhere decides for the keyed form, so "9600,parity=N" fails there on its key
    // "9600,parity".
    if (settings.find('=') != std::string_view::npos)
        return Keyed(settings);
    return Positional(settings);
}
