#include "FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>

#include <array>

namespace {

// The context of the dialogs' texts in the catalogue.
struct FileDialogs {
    Q_DECLARE_TR_FUNCTIONS(FileDialogs)
};

QString FileFilter() { return FileDialogs::tr("Messungen (*.csv);;Alle Dateien (*)"); }

struct TChartFilter {
    TChartFormat Format;
    const char* Filter;
};
constexpr std::array<TChartFilter, 2> ChartFilters{{
    {TChartFormat::Png, QT_TRANSLATE_NOOP("FileDialogs", "PNG-Bild (*.png)")},
    {TChartFormat::Svg, QT_TRANSLATE_NOOP("FileDialogs", "SVG-Grafik (*.svg)")},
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
            QFileDialog dialog(parent, FileDialogs::tr("Messung speichern unter"), folder, FileFilter());
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(QDir(folder).filePath(suggestedName));
            return ChosenFile(dialog);
        },
        [](QWidget* parent, const QString& folder) {
            QFileDialog dialog(parent, FileDialogs::tr("Messung öffnen"), folder, FileFilter());
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            return ChosenFile(dialog);
        },
        [](QWidget* parent, const QString& folder, const QString& suggestedName) {
            QFileDialog dialog(parent, FileDialogs::tr("Diagramm exportieren"), folder,
                               FileDialogs::tr(ChartFilters[0].Filter) + QStringLiteral(";;")
                                   + FileDialogs::tr(ChartFilters[1].Filter));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.selectFile(QDir(folder).filePath(suggestedName));
            TChartFileChoice choice{ChosenFile(dialog), TChartFormat::Png};
            for (const TChartFilter& filter : ChartFilters) {
                if (dialog.selectedNameFilter() == FileDialogs::tr(filter.Filter))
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
