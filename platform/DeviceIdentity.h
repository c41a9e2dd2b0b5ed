#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

// What a USB adapter says it is, the same on whichever port and under
// whichever device name it comes back after being plugged in again.
struct TUsbIdentity {
    std::string vendor;  // idVendor, four hex digits
    std::string product; // idProduct, four hex digits
    std::string serial;  // empty when the adapter has no serial number

    bool operator==(const TUsbIdentity&) const = default;
};

// The identity of the USB device the character device belongs to, as sysfs
// under sysfsRoot tells it; nothing for a device with no USB device behind it
// (a built-in UART, a pseudo-terminal) or one sysfs does not know.
std::optional<TUsbIdentity> UsbIdentityOf(dev_t device, const std::string& sysfsRoot = "/sys");
