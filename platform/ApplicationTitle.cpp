#include "ApplicationTitle.h"

#include <QGuiApplication>
#include <QWindow>

void SetApplicationTitle(const QString& title)
{
    if (QGuiApplication::applicationDisplayName() == title)
        return;
    QGuiApplication::setApplicationDisplayName(title);
    // Qt builds a window's title from caption and display name only when the
    // caption is set, so hand every caption to its window again.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            window->setTitle(window->title());
    }
}

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }
