#include "SettingsPaths.h"

#include <QDir>

QString KavtoIniPath()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory specification ignores a relative XDG_CONFIG_HOME.
    if (QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/kavto/KAVTO.INI");
}
