#include "DeviceIdentity.h"

#include "AsciiText.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// Nothing for an attribute that is missing or cannot be read: a device going
// away answers reads with an error, which the stream buffer throws.
std::optional<std::string> ReadAttribute(const fs::path& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    try {
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return std::string(TrimmedAscii(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
        if (!vendor || !product)
            continue;
        TUsbIdentity identity{*vendor, *product, ReadAttribute(directory / "serial").value_or(""), {}};
        // The kernel names a USB device by its bus and port path.
        if (identity.serial.empty())
            identity.socket = directory.filename().string();
        return identity;
    }
    return std::nullopt;
}

bool OnlySocketDiffers(const TUsbIdentity& a, const TUsbIdentity& b)
{
    return a.vendor == b.vendor && a.product == b.product && a.serial == b.serial && a.socket != b.socket;
}
