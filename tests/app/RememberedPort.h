#pragma once

#include "SettingsPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

// Settings under which the window opens COM1 on the given path when shown.
inline void RememberPort1At(const std::string& path)
{
    const QString ini = KavtoIniPath();
    QDir().mkpath(QFileInfo(ini).path());
    QFile file(ini);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("[KAVTO]\nCOM=1\n[Ports]\nCOM1=" + QByteArray::fromStdString(path) + "\n");
}
