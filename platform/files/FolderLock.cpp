/*
 * Takes an exclusive flock on one file in a folder at construction and gives it back when the
 * object is destroyed or assigned over. The open descriptor stands for the lock, so a move hands
 * the lock on and leaves the source with none. A failed attempt keeps no descriptor, only a status
 * and a reason.
 */
#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/Files.h"

namespace engine {

FolderLock::FolderLock(const std::string& folder) {
    const std::string path = folder + "/" + std::string(kFileName);
    // Read-only is enough for a lock, and a FIFO or a link in the file's place is never followed or
    // waited on.
    int error = 0;
    fd_ = OpenRegularFile(path, O_RDONLY | O_CREAT | O_NOFOLLOW, 0644, error, problem_);
    // status_ keeps its default, Unavailable, and the open has put the reason in problem_.
    if (fd_ < 0) return;
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, since building the message and closing the file may change errno.
        const int error = errno;
        status_ = error == EWOULDBLOCK ? Status::InUse : Status::Unavailable;
        problem_ = error == EWOULDBLOCK ? "another process holds " + path
                                        : "cannot lock " + path + ": " + std::strerror(error);
        Release();
        return;
    }
    status_ = Status::Held;
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, Status::Unavailable)),
      problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this check, moving an object onto itself would close the descriptor yet still report
    // Held.
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = std::exchange(other.status_, Status::Unavailable);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

// Closing the file gives the lock back.
void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
