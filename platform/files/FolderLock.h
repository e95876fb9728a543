#pragma once

#include <string>
#include <string_view>

namespace engine {

// An advisory lock (flock) on a file in a folder, held for as long as the object lives, so that one
// process at a time works in the folder. The lock goes with the process however it ends: a file left
// behind by a killed process holds nothing. Readers that change nothing need not take it.
class FolderLock {
  public:
    static constexpr std::string_view kFileName = "gunsim.lock";

    enum class Status {
        Held,
        InUse,        // another process holds the folder
        Unavailable,  // the lock file cannot be made or locked (a read-only folder, no locks there)
    };

    FolderLock() = default;  // holds nothing
    // Takes the lock on kFileName in folder (creating the file), without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return status_; }
    // Why the lock is not held; empty while it is.
    const std::string& problem() const { return problem_; }

  private:
    void Release();

    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string problem_;
};

}  // namespace engine
