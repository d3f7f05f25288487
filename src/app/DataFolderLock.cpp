/*
 * Opens the lock file in the data folder and takes a flock on it without waiting; from then on the
 * open descriptor is the lock. A move hands the descriptor on and leaves -1 behind, so one object
 * closes it, and closing releases the lock while the file stays on disk.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace app {

DataFolderLock DataFolderLock::take(const std::string& folder, std::string& error) {
    const std::string path = (std::filesystem::path(folder) / kFile).string();
    DataFolderLock lock;
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_CLOEXEC keeps a program started by
    // exec from inheriting the lock.
    lock._fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock._fd < 0) {
        error = "cannot write in the data folder '" + folder + "' (" + std::strerror(errno) + ")";
        return {};
    }
    if (::flock(lock._fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK
                    ? "the data folder '" + folder + "' is in use by another client; close it first or use another --data"
                    : "cannot lock the data folder '" + folder + "' (" + std::strerror(errno) + ")";
        // lock leaves scope here, which closes the descriptor.
        return {};
    }
    // The lock file may be there from an earlier run in a folder now read-only.
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "cannot write in the data folder '" + folder + "' (" + std::strerror(errno) + ")";
        return {};
    }
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace app
