#pragma once

#include <QMap>
#include <QString>

#include <string>

// What COM1 to COM5 mean on this machine: the device path that the key "COMn"
// of section "Ports" of KAVTO.INI gives, else the system's n-th serial port.

// The ports the program offers, COM1 to COM5.
inline constexpr int ComPortCount = 5;

// The mode string that opens COMn for the device: 9600 baud, no parity,
// 8 data bits, 2 stop bits.
std::string ComModeString(int number);
// /dev/ttyS(n-1), what COMn means without a setting.
QString ComDefaultPath(int number);
// The path COMn opens.
QString ComPortPath(int number);
// The path COMn would open once the settings of paths (number to path, as
// SetComPortSettings takes them) were written.
QString ComPortPathWith(int number, const QMap<int, QString>& paths);
// The setting of COMn as written, empty when there is none.
QString ComPortSetting(int number);
// Sets each COMn of paths (number to path) to its path, exactly as given; an
// empty path goes back to the default. One replacement of KAVTO.INI sets them
// all, and every other line stays. False when the file cannot be written:
// then none is set.
bool SetComPortSettings(const QMap<int, QString>& paths);
