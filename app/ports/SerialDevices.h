#pragma once

#include <QList>
#include <QString>

// A serial device of this machine: its path, by its stable /dev/serial/by-id
// name where it has one, and what the system knows of its maker and product.
struct TSerialDevice {
    QString Path;
    QString Description;
};

// The serial devices present now.
QList<TSerialDevice> FoundSerialDevices();

// Whether anything is at a path, and whether it can be a serial port.
enum class TPathKind { Missing, NotADevice, Device };
TPathKind PathKind(const QString& path);

// What a port setting points at, in a few words for the user: the found
// device's description, or why nothing usable is there, such as a device the
// user may not open. Nothing is opened.
QString DescribeSerialPath(const QString& path, const QList<TSerialDevice>& found);
