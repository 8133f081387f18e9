/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor, so a folder in use is
 * reported at once instead of waited for.
 */
#include "platform/posix/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace grove {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        busy_ = errno == EWOULDBLOCK;
        problem_ = busy_ ? "another Grove Clock is using it" : std::strerror(errno);
        ::close(fd);
        return;
    }
    // Stored only after the lock succeeds; closing it in the destructor releases the lock.
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace grove
