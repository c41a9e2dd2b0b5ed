/*
 * Holds an exclusive flock on a journal file for as long as a TJournalLock lives. Take opens an
 * existing file and Create makes a new one; both hand the descriptor to Locked, which closes it
 * when the lock cannot be had. errno then tells the caller why. Names is for afterwards, to check
 * that the path still leads to the locked file.
 */
#include "JournalLock.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A journal is the user's own: only they read it.
constexpr mode_t JournalMode = 0600;

} // namespace

TJournalLock::~TJournalLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_); // closing the file lets its lock go
}

TJournalLock::TJournalLock(TJournalLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

TJournalLock& TJournalLock::operator=(TJournalLock&& other) noexcept
{
    if (this != &other) {
        // Takes over the old descriptor and closes it at the end of this block.
        TJournalLock gone(std::move(*this));
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

std::optional<TJournalLock> TJournalLock::Take(const QString& path)
{
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a special file from stalling the
    // open before fstat can reject it.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        // Set after close, which may change errno, and distinct from the EWOULDBLOCK of a held
        // file.
        errno = EINVAL;
        return std::nullopt;
    }
    return Locked(descriptor);
}

std::optional<TJournalLock> TJournalLock::Create(const QString& path)
{
    // O_EXCL makes this fail when the name exists, so another window's journal is never opened
    // here.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, JournalMode);
    if (descriptor < 0)
        return std::nullopt;
    return Locked(descriptor);
}

std::optional<TJournalLock> TJournalLock::Locked(int descriptor)
{
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Kept across close, since callers tell a held file by EWOULDBLOCK.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return std::nullopt;
    }
    return TJournalLock(descriptor);
}

bool TJournalLock::Names(const QString& path) const
{
    struct stat held {};
    struct stat named {};
    // lstat looks at the name itself, so a link to the held file does not count as it.
    return Held() && ::fstat(descriptor_, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
