#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

const QString FileFilter = QStringLiteral("Messungen (*.csv);;Alle Dateien (*)");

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
    };
}
