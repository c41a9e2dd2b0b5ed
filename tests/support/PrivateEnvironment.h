#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Qt without a display unless one is asked for, and a settings directory of the
// process's own, its journals in a folder within it, so that no test or
// benchmark touches the user's KAVTO.INI or offers the user's runs.
inline void UsePrivateEnvironment(const QTemporaryDir& configHome)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", configHome.filePath(QStringLiteral("state")).toLocal8Bit());
}
