#include "FileWrite.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>

namespace {

// The context of these texts in the catalogue.
struct FileWrite {
    Q_DECLARE_TR_FUNCTIONS(FileWrite)
};

} // namespace

QString FileErrorText(int error, const QString& otherwise)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return FileWrite::tr("Keine Berechtigung");
    case ENOENT:
        return FileWrite::tr("Datei oder Ordner nicht gefunden");
    case ENOTDIR:
        return FileWrite::tr("Ein Teil des Pfads ist kein Ordner");
    case EEXIST:
        return FileWrite::tr("Eine Datei dieses Namens ist schon da");
    case EISDIR:
        return FileWrite::tr("Das ist ein Ordner");
    case ELOOP:
        return FileWrite::tr("Zu viele symbolische Verknüpfungen im Pfad");
    case ENOSPC:
    case EDQUOT:
        return FileWrite::tr("Kein Platz auf dem Gerät");
    case EFBIG:
        return FileWrite::tr("Datei zu groß für das Gerät");
    case EROFS:
        return FileWrite::tr("Das Gerät ist schreibgeschützt");
    case ENAMETOOLONG:
        return FileWrite::tr("Name zu lang");
    case EIO:
        return FileWrite::tr("Ein-/Ausgabefehler");
    case EMFILE:
    case ENFILE:
        return FileWrite::tr("Zu viele offene Dateien");
    default:
        return otherwise;
    }
}

std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    // Unbuffered, a short write (a full disk) shows at the write. Each step
    // starts from errno 0 so that its own failure names the cause; a file not
    // committed is discarded with the QSaveFile.
    QSaveFile file(path);
    errno = 0;
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (saved) {
        errno = 0;
        saved = file.write(bytes) == bytes.size();
    }
    if (saved) {
        errno = 0;
        saved = file.commit();
    }
    if (saved)
        return std::nullopt;
    return FileErrorText(errno, file.errorString());
}
