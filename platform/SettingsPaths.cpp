#include "SettingsPaths.h"

#include <QDir>

QString KavtoIniPath()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG rules: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
    if (QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/kavto/KAVTO.INI");
}
