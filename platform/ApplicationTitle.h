#pragma once

#include <QString>

// The application's title: the text the desktop shows for the running program.
// Linux desktops have no task-bar text of their own, so the title goes into each
// top-level window's title behind its caption ("caption — title"); when both
// are the same, only the caption shows.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
