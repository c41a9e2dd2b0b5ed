/*
 * Opens the path first and checks type and size on the open descriptor, so the checks apply to the
 * very file that is then read.
 */
#include "WholeFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void ReadAll(int fd, std::size_t size, TWholeFile& file)
{
    file.Bytes.resize(size);
    std::size_t filled = 0;
    file.State = TWholeFile::TState::Read;
    while (filled < size) {
        const ssize_t count = read(fd, file.Bytes.data() + filled, size - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            file.State = TWholeFile::TState::Unreadable;
            file.Error = errno;
        }
        // A count of 0 is an early end of file and leaves the state at Read; after an error the
        // bytes read so far are kept too.
        if (count <= 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    // A file that shrank meanwhile is what is left of it.
    file.Bytes.resize(filled);
}

} // namespace

TWholeFile ReadWholeFile(const QString& path, std::int64_t maxSize)
{
    TWholeFile file;
    // O_NONBLOCK lets a FIFO without a writer open at once, so the type check below can turn it
    // away.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        file.Error = errno;
        file.State = errno == ENOENT ? TWholeFile::TState::Missing : TWholeFile::TState::Unreadable;
        return file;
    }
    struct stat info{};
    // On failure the state keeps its default, Unreadable.
    if (fstat(fd, &info) != 0)
        file.Error = errno;
    else if (!S_ISREG(info.st_mode))
        file.State = TWholeFile::TState::NotAFile;
    else if (info.st_size > maxSize)
        file.State = TWholeFile::TState::TooLarge;
    else
        ReadAll(fd, static_cast<std::size_t>(info.st_size), file);
    close(fd);
    return file;
}
