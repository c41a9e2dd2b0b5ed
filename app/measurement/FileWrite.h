#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a failed file operation's errno means to the user; `otherwise` for
// those it does not know.
QString FileErrorText(int error, const QString& otherwise);

// Writes the bytes as the file's whole content, or nothing: a file that was
// there stays as it was when writing fails. The reason when it fails, such
// as "Keine Berechtigung"; none when it is written.
std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes);
