#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Temporary files of atomic writes start with this; a folder's leftovers of interrupted writes can be
// removed by it.
inline constexpr std::string_view kTemporaryFilePrefix = ".tmp-";

struct FileWriteResult {
    bool ok = false;
    std::string message;  // why it failed; empty on success

    explicit operator bool() const { return ok; }
};

// Replaces the file at path so that a crash at any moment leaves either the old or the new contents:
// writes a temporary file in the same folder, flushes and syncs it, renames it over path, then syncs
// the folder. On failure the temporary file is removed and the old file is untouched.
FileWriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view text);

// For a file a user names (a command's output) or one that a library opens by its name (a store's
// database): empty when path is free or names a regular file; otherwise why it must not be written. A
// folder, a FIFO, a device, a socket or a symbolic link is never replaced by a regular file, nor written
// through.
std::string RefusedTarget(const std::string& path);
// Writes a file a user names atomically, but only to a new path or over a regular file.
FileWriteResult WriteNamedFile(const std::string& path, std::span<const std::uint8_t> bytes);

enum class FileReadStatus { Ok, NotFound, TooLarge, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string message;  // why it failed; empty on success

    bool ok() const { return status == FileReadStatus::Ok; }
};

// The one way a file is opened: open(2)'s flags and mode, and the descriptor of a regular file, which the
// caller closes; or -1, with errno's value in `error` and why in `message`. Anything else (a folder, a
// FIFO, a device) is refused without waiting on it, and with O_NOFOLLOW a symbolic link is refused too.
// Reading a whole file, appending and a folder's lock are built on it.
int OpenRegularFile(const std::string& path, int flags, unsigned mode, int& error, std::string& message);

// Reads a whole regular file of at most maxBytes; a larger file is refused without reading it, and
// anything else (a folder, a FIFO, a device) is refused without waiting on it.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// A file that lines are added to, such as a log. Opened only as a new file or a regular one: never
// through a symbolic link (which could make it land outside its folder), and never waiting on a FIFO
// or a device.
class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;

    enum class Start { AtTheEnd, Empty };
    // Creates the file when it is missing; Empty cuts an existing one to nothing first. On failure the
    // file is closed and the result says why.
    FileWriteResult Open(const std::string& path, Start start = Start::AtTheEnd);
    bool IsOpen() const { return fd_ >= 0; }
    // Adds the bytes at the end, whole.
    FileWriteResult Append(std::string_view text);

  private:
    int fd_ = -1;
    std::string path_;
};

// Damaged content kept for a look, a file or a store's value, is named "<name>.damaged-N", N the first
// number from 1 up to kMostKeptAside that is free, so a second damage never overwrites the copy of the
// first.
inline constexpr int kMostKeptAside = 999;
inline std::string KeptAsideName(std::string_view name, int n) {
    return std::string(name) + ".damaged-" + std::to_string(n);
}

struct FileKeptAside {
    bool ok = false;
    std::string keptAs;   // the copy's path on success
    std::string message;  // why it failed; empty on success

    explicit operator bool() const { return ok; }
};

// Moves a damaged file aside to the first free KeptAsideName in the same folder, never over an earlier
// copy.
FileKeptAside KeepDamagedFile(const std::string& path);

// Deletes what interrupted atomic writes left in folder: of every file, or only of the file forName.
void RemoveTemporaryFiles(const std::string& folder, std::string_view forName = {});

}  // namespace engine
