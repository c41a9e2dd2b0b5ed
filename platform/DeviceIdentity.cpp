#include "DeviceIdentity.h"

#include "AsciiText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadAttribute(const fs::path& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return std::string(TrimmedAscii(text));
}

bool IsInside(const fs::path& path, const fs::path& root)
{
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

} // namespace

std::optional<TUsbIdentity> UsbIdentityOf(dev_t device, const std::string& sysfsRoot)
{
    std::error_code error;
    const fs::path root = fs::canonical(sysfsRoot, error);
    if (error)
        return std::nullopt;
    const auto name = std::to_string(major(device)) + ':' + std::to_string(minor(device));
    fs::path directory = fs::canonical(root / "dev" / "char" / name, error);
    if (error)
        return std::nullopt;
    // The tty sits below the USB interface, which sits below the USB device:
    // the first directory up with a vendor and product number is that device.
    for (; IsInside(directory, root); directory = directory.parent_path()) {
        const auto vendor = ReadAttribute(directory / "idVendor");
        const auto product = ReadAttribute(directory / "idProduct");
        if (vendor && product)
            return TUsbIdentity{*vendor, *product, ReadAttribute(directory / "serial").value_or("")};
    }
    return std::nullopt;
}
