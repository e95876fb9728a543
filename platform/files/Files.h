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

// For a file a user names (a command's output): empty when path is free or names a regular file;
// otherwise why it must not be written. A folder, a FIFO, a device, a socket or a symbolic link is
// never replaced by a regular file.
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

// Reads a whole regular file of at most maxBytes; a larger file is refused without reading it, and
// anything else (a folder, a FIFO, a device) is refused without waiting on it.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Deletes what interrupted atomic writes left in folder: of every file, or only of the file forName.
void RemoveTemporaryFiles(const std::string& folder, std::string_view forName = {});

}  // namespace engine
