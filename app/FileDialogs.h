#pragma once

#include <QString>

#include <functional>

class QWidget;

// How the window asks for a file: the desktop's own dialogs, or whatever a
// caller puts in their place. An empty name means the user cancelled.
struct TFileDialogs {
    std::function<QString(QWidget* parent, const QString& folder, const QString& suggestedName)> ChooseSaveFile;
    std::function<QString(QWidget* parent, const QString& folder)> ChooseOpenFile;
};

// QFileDialog for measurement files, native where the desktop has one.
TFileDialogs DesktopFileDialogs();
