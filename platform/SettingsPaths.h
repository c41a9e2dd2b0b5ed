#pragma once

#include <QString>

// The program's settings file KAVTO.INI: $XDG_CONFIG_HOME/kavto/KAVTO.INI,
// by default ~/.config/kavto/KAVTO.INI. Looked up anew on every call.
QString KavtoIniPath();
