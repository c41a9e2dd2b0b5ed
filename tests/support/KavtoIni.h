#pragma once

#include "FileBytes.h"
#include "SettingsPaths.h"

#include <QByteArray>

#include <string>

// The settings file as a user or an earlier run left it, byte for byte.
[[nodiscard]] inline bool WriteKavtoIni(const QByteArray& bytes)
{
    return WriteFileBytes(KavtoIniPath(), bytes);
}

// Its content now, empty when there is none.
inline QByteArray KavtoIniBytes()
{
    return FileBytes(KavtoIniPath());
}

// Settings in which COMn is set up on the path and is the port last chosen,
// with the line breaks of a file from the Windows program.
inline QByteArray PortChosenAt(int number, const std::string& path)
{
    const QByteArray port = QByteArray::number(number);
    return "[KAVTO]\r\nCOM=" + port + "\r\n[Ports]\r\nCOM" + port + "=" + QByteArray::fromStdString(path) + "\r\n";
}
