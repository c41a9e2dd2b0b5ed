#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole content of a file, empty when there is none: for checks that a
// file stayed exactly as it was.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
