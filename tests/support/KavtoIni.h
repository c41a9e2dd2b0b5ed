#pragma once

#include "FileBytes.h"
#include "SettingsPaths.h"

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
