#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>

#include <array>

namespace {

const QString FileFilter = QStringLiteral("Messungen (*.csv);;Alle Dateien (*)");

struct TChartFilter {
    TChartFormat Format;
    QString Filter;
};
const std::array<TChartFilter, 2> ChartFilters{{
    {TChartFormat::Png, QStringLiteral("PNG-Bild (*.png)")},
    {TChartFormat::Svg, QStringLiteral("SVG-Grafik (*.svg)")},
}};

QString ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

TFileDialogs DesktopFileDialogs()
{
    return {
        [](QWidget* parent, const QString& folder, const QString& suggestedName) {
            QFileDialog dialog(parent, QStringLiteral("Messung speichern unter"), folder, FileFilter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(QDir(folder).filePath(suggestedName));
            return ChosenFile(dialog);
        },
        [](QWidget* parent, const QString& folder) {
            QFileDialog dialog(parent, QStringLiteral("Messung öffnen"), folder, FileFilter);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            return ChosenFile(dialog);
        },
        [](QWidget* parent, const QString& folder, const QString& suggestedName) {
            QFileDialog dialog(parent, QStringLiteral("Diagramm exportieren"), folder,
                               ChartFilters[0].Filter + QStringLiteral(";;") + ChartFilters[1].Filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(QDir(folder).filePath(suggestedName));
            TChartFileChoice choice{ChosenFile(dialog), TChartFormat::Png};
            for (const TChartFilter& filter : ChartFilters) {
                if (dialog.selectedNameFilter() == filter.Filter)
                    choice.Format = filter.Format;
            }
            return choice;
        },
        [](QWidget* parent, QPrinter& printer) {
            QPrintDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        },
    };
}
