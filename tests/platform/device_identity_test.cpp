/*
 * Checks that UsbIdentityOf finds the USB device a terminal belongs to, starting from its device
 * number. The table cases run against a sysfs tree built in a temporary directory: the number
 * leads through a link in dev/char to the tty's directory, and the search climbs from there to the
 * nearest directory with vendor and product numbers. The identity holds the serial number or,
 * where there is none, the socket. The last test asks the running system about devices that are
 * not on USB.
 */
#include "DeviceIdentity.h"
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of TUsbIdentity and not in the unnamed one below.
void PrintTo(const TUsbIdentity& identity, std::ostream* out)
{
    *out << identity.vendor << ':' << identity.product << " serial '" << identity.serial << "' socket '"
         << identity.socket << "'";
}

namespace {

namespace fs = std::filesystem;

// A /sys with USB serial adapters and a built-in UART, laid out as the kernel
// shows them: the tty below the USB interface, the vendor and product numbers
// on the USB device above it, which is named by its bus and port path. Two
// adapters sit behind a hub of their own, which has numbers too.
class FakeSysfs {
public:
    // Builds the whole tree before a test looks at it. Some numbers end in a newline and some do
    // not, and 1-4 has blanks around the same serial as 1-1, so the values must be trimmed before
    // they are compared. The hub 1-5 carries 05e3:0608, which must not be taken for the adapters
    // 1-5.2 and 1-5.3 below it.
    FakeSysfs()
    {
        const fs::path hub = Root() / "devices/pci0000:00/0000:00:14.0/usb1";
        AddUsbDevice(hub, "1d6b", "0002", "0000:00:14.0");
        AddUsbDevice(hub / "1-1", "0403\n", "6001\n", "A12345\n");
        AddUsbDevice(hub / "1-2", "0403\n", "6001\n", "B67890\n");
        AddUsbDevice(hub / "1-3", "0403\n", "6015\n", std::nullopt);
        AddUsbDevice(hub / "1-4", "0403", "6001", " A12345 ");
        AddUsbDevice(hub / "1-5", "05e3", "0608", std::nullopt);
        AddUsbDevice(hub / "1-5/1-5.2", "0403", "6015", std::nullopt);
        AddUsbDevice(hub / "1-5/1-5.3", "0403", "6015", " \n");
        AddUsbDevice(hub / "1-6", "0403", "6015", std::nullopt);
        // The parent 1-6 has to exist by now, because create_directory makes a single level.
        fs::create_directory(hub / "1-6/serial"); // opens, but every read fails
        // From this tty directory the numbers are four levels up, in 1-1. The interface directory
        // 1-1:1.0 on the way has none.
        AddDevice("188:0", hub / "1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0");
        AddDevice("188:1", hub / "1-2/1-2:1.0/ttyUSB1/tty/ttyUSB1");
        AddDevice("188:2", hub / "1-3/1-3:1.0/ttyUSB2/tty/ttyUSB2");
        AddDevice("188:3", hub / "1-4/1-4:1.0/ttyUSB3/tty/ttyUSB3");
        AddDevice("188:4", hub / "1-5/1-5.2/1-5.2:1.0/ttyUSB4/tty/ttyUSB4");
        AddDevice("188:5", hub / "1-5/1-5.3/1-5.3:1.0/ttyUSB5/tty/ttyUSB5");
        AddDevice("188:6", hub / "1-6/1-6:1.0/ttyUSB6/tty/ttyUSB6");
        // No directory between this one and the root has USB numbers, so the search must end
        // without a result.
        AddDevice("4:64", Root() / "devices/platform/serial8250/tty/ttyS0");
        // Numbers above the root are none of the devices' business.
        Write(Top() / "idVendor", "dead");
        Write(Top() / "idProduct", "beef");
    }

    std::string Path() const { return Root().string(); }

private:
    fs::path Top() const { return top_.path().toStdString(); }
    fs::path Root() const { return Top() / "sys"; }

    // An ofstream creates the file but not its directory, so the directory has to be there first.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    // Without a serial no file is written at all, which is a different case from a file holding
    // only blanks.
    static void AddUsbDevice(const fs::path& directory, const std::string& vendor, const std::string& product,
                             const std::optional<std::string>& serial)
    {
        fs::create_directories(directory);
        Write(directory / "idVendor", vendor);
        Write(directory / "idProduct", product);
        if (serial)
            Write(directory / "serial", *serial);
    }

    void AddDevice(const std::string& number, const fs::path& directory) const
    {
        fs::create_directories(directory);
        fs::create_directories(Root() / "dev/char");
        // The link target is relative to dev/char, as in the kernel's own tree, so following it
        // means resolving it against the link's directory.
        fs::create_directory_symlink(fs::relative(directory, Root() / "dev/char"), Root() / "dev/char" / number);
    }

    // Removes the tree when the object goes, so each test gets a fresh one.
    QTemporaryDir top_;
};

struct IdentityCase {
    const char* name;
    dev_t device;
    std::optional<TUsbIdentity> identity;
};

void PrintTo(const IdentityCase& c, std::ostream* out) { *out << c.name; }

class UsbIdentityInFakeSysfs : public testing::TestWithParam<IdentityCase> {};

TEST_P(UsbIdentityInFakeSysfs, IsTheUsbDeviceAboveTheTerminal)
{
    const FakeSysfs sysfs;
    EXPECT_EQ(UsbIdentityOf(GetParam().device, sysfs.Path()), GetParam().identity);
}

// The minor number selects the link: makedev(188, 4) is looked up as 188:4. A blank or unreadable
// serial counts as none, and then the socket takes its place, as in 1-5.3 and 1-6. No link exists
// for 188:9. The lambda supplies the test names, which must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, UsbIdentityInFakeSysfs,
    testing::Values(IdentityCase{"Adapter", makedev(188, 0), TUsbIdentity{"0403", "6001", "A12345", ""}},
                    // With a serial number the socket is no part of who it is.
                    IdentityCase{"SameAdapterOnAnotherPort", makedev(188, 3), TUsbIdentity{"0403", "6001", "A12345", ""}},
                    IdentityCase{"OtherAdapterOfTheSameKind", makedev(188, 1), TUsbIdentity{"0403", "6001", "B67890", ""}},
                    IdentityCase{"AdapterWithoutSerial", makedev(188, 2), TUsbIdentity{"0403", "6015", "", "1-3"}},
                    IdentityCase{"AdapterWithoutSerialBehindAHub", makedev(188, 4),
                                 TUsbIdentity{"0403", "6015", "", "1-5.2"}},
                    IdentityCase{"AdapterWithABlankSerial", makedev(188, 5), TUsbIdentity{"0403", "6015", "", "1-5.3"}},
                    IdentityCase{"AdapterWithAnUnreadableSerial", makedev(188, 6),
                                 TUsbIdentity{"0403", "6015", "", "1-6"}},
                    IdentityCase{"BuiltInUart", makedev(4, 64), std::nullopt},
                    IdentityCase{"DeviceSysfsDoesNotKnow", makedev(188, 9), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UsbIdentity, NoneForDevicesOfThisMachineWithoutUsb)
{
    const PseudoTerminal terminal;
    for (const std::string& path : {terminal.devicePath(), std::string("/dev/null")}) {
        struct stat info{};
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        // st_rdev is the number of the device itself, whereas st_dev would be that of the file
        // system holding the node.
        EXPECT_EQ(UsbIdentityOf(info.st_rdev), std::nullopt) << path;
    }
}

} // namespace
