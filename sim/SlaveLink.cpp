/*
 * Puts the link in place in the constructor and takes it away in the destructor. Only a stale link
 * is unlinked first; symlink() itself refuses any path still taken, even one that appeared after
 * that check.
 */
#include "SlaveLink.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string failure(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool isStaleSymlink(const std::string& path)
{
    // lstat looks at the link itself and stat follows it. stat comes last so that errno is its
    // own; a failure other than ENOENT does not count as stale.
    struct stat link {};
    struct stat target {};
    return lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && stat(path.c_str(), &target) != 0
        && errno == ENOENT;
}

std::string linkTarget(const std::string& path)
{
    char buffer[4096];
    // readlink adds no terminating zero, so the length has to bound the string.
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

} // namespace

SlaveLink::SlaveLink(std::string linkPath, std::string target)
    : linkPath_(std::move(linkPath)), target_(std::move(target))
{
    if (isStaleSymlink(linkPath_) && unlink(linkPath_.c_str()) != 0)
        throw std::runtime_error(failure("cannot remove the stale link", linkPath_));
    if (symlink(target_.c_str(), linkPath_.c_str()) != 0) {
        if (errno == EEXIST)
            throw std::runtime_error(linkPath_ + " exists and is not a stale link; not replacing it");
        throw std::runtime_error(failure("cannot create the link", linkPath_));
    }
}

SlaveLink::~SlaveLink()
{
    if (linkTarget(linkPath_) == target_)
        unlink(linkPath_.c_str());
}
