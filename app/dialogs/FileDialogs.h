#pragma once

#include "ChartOutput.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// A file to export a chart to, and the file type chosen in the dialog.
struct TChartFileChoice {
    QString Path;
    TChartFormat Format = TChartFormat::Png;
};

// How the window asks for a file or a printer: the desktop's own dialogs, or
// whatever a caller puts in their place. An empty name means the user
// cancelled.
struct TFileDialogs {
    std::function<QString(QWidget* parent, const QString& folder, const QString& suggestedName)> ChooseSaveFile;
    std::function<QString(QWidget* parent, const QString& folder)> ChooseOpenFile;
    std::function<TChartFileChoice(QWidget* parent, const QString& folder, const QString& suggestedName)>
        ChooseChartFile;
    // Sets the printer up as the user chooses; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> ChoosePrinter;
};

// QFileDialog and QPrintDialog, native where the desktop has them.
TFileDialogs DesktopFileDialogs();
