#pragma once

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the files renamed in a folder while this lives. Each write of a
// settings file is one: the new content, written beside the old file under
// a name of its own, is renamed onto it. (The system would fold several
// renames onto the same name into one note, so the count goes by the names
// renamed from.)
class FolderRenames {
public:
    explicit FolderRenames(const QString& folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_FROM);
    }
    ~FolderRenames() { close(fd_); }
    FolderRenames(const FolderRenames&) = delete;
    FolderRenames& operator=(const FolderRenames&) = delete;

    // The renames so far: the system notes each as it happens.
    int Count() const
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t filled = 0;
        while ((filled = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < filled; ++count_) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    int fd_;
    mutable int count_ = 0;
};
