/*
 * Supplies the window's two file choosers as lambdas without captures, each running its own modal
 * QFileDialog. Both end in one helper that turns a cancelled dialog into an empty name.
 */
#include "FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace {

// The context of the dialogs' texts in the catalogue.
struct FileDialogs {
    Q_DECLARE_TR_FUNCTIONS(FileDialogs)
};

QString FileFilter() { return FileDialogs::tr("Messungen (*.csv);;Alle Dateien (*)"); }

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
            // Joined to the folder, the name is preselected there; the user may still change both.
            dialog.selectFile(QDir(folder).filePath(suggestedName));
            return ChosenFile(dialog);
        },
        [](QWidget* parent, const QString& folder) {
            QFileDialog dialog(parent, FileDialogs::tr("Messung öffnen"), folder, FileFilter());
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            // Restricts the choice to a single file that exists, so a mistyped name keeps the
            // dialog open.
            dialog.setFileMode(QFileDialog::ExistingFile);
            return ChosenFile(dialog);
        },
    };
}
