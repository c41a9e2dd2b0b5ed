#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

// What a USB adapter says it is. One with a serial number is the same on
// whichever USB socket and under whichever device name it comes back after
// being plugged in again. One without is known only together with its socket:
// two adapters of one kind are told apart by where they are plugged in, so
// the same adapter in another socket counts as another device.
struct TUsbIdentity {
    std::string vendor;  // idVendor, four hex digits
    std::string product; // idProduct, four hex digits
    std::string serial;  // empty when the adapter has no serial number
    std::string socket;  // the USB port path ("1-1.2") when there is no serial number, else empty

    bool operator==(const TUsbIdentity&) const = default;
};

// The identity of the USB device the character device belongs to, as sysfs
// under sysfsRoot tells it; nothing for a device with no USB device behind it
// (a built-in UART, a pseudo-terminal) or one sysfs does not know.
std::optional<TUsbIdentity> UsbIdentityOf(dev_t device, const std::string& sysfsRoot = "/sys");

// True when a and b are adapters of one kind without serial numbers in
// different sockets: the same adapter moved, or another one just like it.
bool OnlySocketDiffers(const TUsbIdentity& a, const TUsbIdentity& b);
