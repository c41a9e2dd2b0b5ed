/*
 * Turns a COM number into a device path, asking this run's port first, then the caller's map or
 * else the settings file, and last the default.
 */
#include "ComPorts.h"

#include "ComRunPort.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"

namespace {

const QString PortsSection = QStringLiteral("Ports");

QString PortKey(int number) { return QStringLiteral("COM%1").arg(number); }

// A value loses its outer blanks and one pair of enclosing quotes when it is
// read; quoted, such a path reads back as given.
QString StoredValue(const QString& path)
{
    // The size check comes first: front() needs a character, and a lone quote is no pair.
    const bool quoted = path.size() >= 2 && (path.front() == u'"' || path.front() == u'\'') && path.back() == path.front();
    // An already quoted path gets a second pair, since reading strips one: 'a' is stored as "'a'".
    const bool needsQuotes = quoted || path != path.trimmed();
    return needsQuotes ? u'"' + path + u'"' : path;
}

} // namespace

std::string ComModeString(int number) { return "COM" + std::to_string(number) + ":9600,N,8,2"; }

QString ComDefaultPath(int number) { return QStringLiteral("/dev/ttyS%1").arg(number - 1); }

QString ComPortSetting(int number)
{
    return GetPrivateProfileString(PortsSection, PortKey(number), QString(), KavtoIniPath());
}

QString ComPortPath(int number) { return ComPortPathWith(number, {}); }

QString ComPortPathWith(int number, const QMap<int, QString>& paths)
{
    if (const QString run = ComRunPortPath(number); !run.isEmpty())
        return run;
    // Presence in the map decides, not emptiness: an empty entry yields the default even while the
    // file still holds a path.
    const QString setting = paths.contains(number) ? paths.value(number) : ComPortSetting(number);
    return setting.isEmpty() ? ComDefaultPath(number) : setting;
}

bool SetComPortSettings(const QMap<int, QString>& paths)
{
    QList<TProfileEntry> entries;
    for (auto port = paths.begin(); port != paths.end(); ++port)
        entries.append({PortKey(port.key()), StoredValue(port.value())});
    return WritePrivateProfileStrings(PortsSection, entries, KavtoIniPath());
}
