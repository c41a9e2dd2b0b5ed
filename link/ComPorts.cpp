#include "ComPorts.h"

#include "ProfileFile.h"
#include "SettingsPaths.h"

namespace {

const QString PortsSection = QStringLiteral("Ports");

QString PortKey(int number) { return QStringLiteral("COM%1").arg(number); }

} // namespace

QString ComDefaultPath(int number) { return QStringLiteral("/dev/ttyS%1").arg(number - 1); }

QString ComPortSetting(int number)
{
    return GetPrivateProfileString(PortsSection, PortKey(number), QString(), KavtoIniPath());
}

QString ComPortPath(int number)
{
    const QString setting = ComPortSetting(number);
    return setting.isEmpty() ? ComDefaultPath(number) : setting;
}

bool SetComPortSetting(int number, const QString& path)
{
    // A value loses its outer blanks and one pair of enclosing quotes when it
    // is read; quoted, such a path reads back as given.
    const bool quoted = path.size() >= 2 && (path.front() == u'"' || path.front() == u'\'') && path.back() == path.front();
    const bool needsQuotes = quoted || path != path.trimmed();
    return WritePrivateProfileString(PortsSection, PortKey(number), needsQuotes ? u'"' + path + u'"' : path,
                                     KavtoIniPath());
}
