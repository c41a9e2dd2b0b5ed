#pragma once

#include "SerialPort.h"

#include <QString>

// Why a port did not open, in a sentence the user can act on, and what to do
// on lines of their own where it takes more, in the user's language; path is
// the device path the port names.
QString PortRefusalText(TPortRefusal refusal, const QString& path);
// The same in one short line for the notice field, by the port's name:
// "COM2: von einem anderen Programm benutzt".
QString PortRefusalNotice(TPortRefusal refusal, int port);

// The group whose members may open the device at path ("dialout" on Debian),
// as the device itself says; "dialout" when it cannot be told.
QString DeviceGroup(const QString& path);
