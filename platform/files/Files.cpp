/*
 * Reads, replaces and appends to files on POSIX, and reports failures as result values with a
 * message built from errno. A whole-file write goes to a temporary file in the target's folder, is
 * synced, and then takes the target's name by rename, so a reader sees either the old content or
 * the new. Reads and appends share one opening path that checks the opened descriptor, not the
 * path, and accepts only regular files. The remaining functions move a file to a numbered name
 * without replacing an earlier copy, and clear temporary files left in a folder.
 */
#include "platform/files/Files.h"

#include <filesystem>

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Takes the error as an argument so callers can capture errno before other calls, including the
// string building here, get a chance to change it.
std::string Describe(std::string_view what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Yields a folder that can itself be opened: "save/a.json" gives "save", "a.json" gives ".", and
// "/a.json" gives "/" rather than an empty string.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes on every path out of a function.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now, reporting the error a delayed write may only show here.
    int Close() {
        const int result = ::close(fd_);
        // Forgets the descriptor even when close failed: Linux has released the number by then,
        // and a second close from the destructor could hit a file another thread has just opened.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Loops because write may take only part of the data: if 4 of 10 bytes are accepted, the next call
// starts at byte 4 with 6 left. An interrupted call is repeated. Empty data succeeds without a
// call, and error is set only when false is returned.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A hidden name beside the target, so a folder's leftovers are easy to find and never mistaken for
// real files.
std::string TemporaryPath(const std::string& path) {
    // The process id separates processes and the counter separates calls within one, so threads
    // writing the same target get different temporary files.
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + std::string(kTemporaryFilePrefix) + name + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// OpenRegularFile, with what fstat said of the file. Without O_NONBLOCK, opening a FIFO waits for its
// other end, which may never come; it is cleared again once the file is known to be regular (where it
// changes nothing anyway).
int OpenRegular(const std::string& path, int flags, mode_t mode, struct stat& info, int& error,
                std::string& message) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) {
        error = errno;
        message = error == ELOOP && (flags & O_NOFOLLOW) != 0
                      ? "cannot open " + path + ": it is a symbolic link"
                      : Describe("cannot open", path, error);
        return -1;
    }
    // Owns the descriptor from here on, so each error return below closes it; only the Release at
    // the end lets it out.
    Descriptor file(fd);
    if (::fstat(fd, &info) != 0) {
        error = errno;
        message = Describe("cannot inspect", path, error);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
        message = path + " is not a regular file";
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    // Clears just the one bit from the current flags. Setting a fresh value instead would also
    // drop O_APPEND, which AppendFile relies on.
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        error = errno;
        message = Describe("cannot open", path, error);
        return -1;
    }
    return file.Release();
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, unsigned mode, int& error, std::string& message) {
    struct stat info {};
    return OpenRegular(path, flags, static_cast<mode_t>(mode), info, error, message);
}

// The order matters: the data is synced before the rename, so that after a crash the target's name
// does not lead to content that never reached the disk. Until the rename succeeds the target is
// untouched, and a failure removes the temporary file. The new file's permissions come from 0666
// and the umask, not from the file it replaces.
FileWriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = TemporaryPath(path);
    // O_EXCL makes the open fail if the name already exists, so another writer's temporary file is
    // never overwritten.
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid()) return {false, Describe("cannot create", temporary, errno)};

    int error = 0;
    std::string failure;
    if (!WriteAll(file.get(), bytes.data(), bytes.size(), error)) {
        failure = Describe("cannot write", temporary, error);
    } else if (::fsync(file.get()) != 0) {
        failure = Describe("cannot sync", temporary, errno);
    } else if (file.Close() != 0) {
        failure = Describe("cannot close", temporary, errno);
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = Describe("cannot replace", path, errno);
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return {false, failure};
    }

    // The rename is durable only once the folder entry is on disk.
    const std::string folder = FolderOf(path);
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // From here on a failure means the new content is already under the target's name but may not
    // survive a crash, hence "written, but" in the message.
    if (!directory.valid()) return {false, Describe("written, but cannot open folder", folder, errno)};
    if (::fsync(directory.get()) != 0) {
        return {false, Describe("written, but cannot sync folder", folder, errno)};
    }
    return {true, {}};
}

// An empty result means the path may be written. A missing path counts as fine, since a new file
// will be made there. lstat looks at a link itself, so a link to a regular file is refused as
// well.
std::string RefusedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return Describe("cannot inspect", path, errno);
    }
    if (S_ISREG(info.st_mode)) return {};
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISLNK(info.st_mode)                          ? "a symbolic link"
                       : S_ISFIFO(info.st_mode)                         ? "a FIFO"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                        : "not a regular file";
    return path + " is " + kind + "; only a new file or a regular file is written";
}

// The check comes first because the rename would otherwise put a regular file in the place of a
// link, FIFO or device with that name.
FileWriteResult WriteNamedFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (std::string refused = RefusedTarget(path); !refused.empty()) return {false, std::move(refused)};
    return WriteFileAtomically(path, bytes);
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    struct stat info {};
    int error = 0;
    Descriptor file(OpenRegular(path, O_RDONLY, 0, info, error, result.message));
    if (!file.valid()) {
        result.status = error == ENOENT ? FileReadStatus::NotFound : FileReadStatus::Failed;
        return result;
    }
    // Refuses by the reported size before any buffer is allocated for the content.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        result.message = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    // The file may grow while it is read: read at most one byte past the bound to notice.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got = ::read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.message = Describe("cannot read", path, errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // A full buffer means there may be more to read, so it doubles, up to maxBytes + 1. With a
        // limit of 100 and a reported size of 10, the buffer goes from 11 to 22, 44, 88 and 101;
        // filling all 101 proves the file too large. This also reads files that report size 0 but
        // have content, as many under /proc do.
        if (filled == result.bytes.size() && filled <= maxBytes) {
            result.bytes.resize(std::min(filled * 2, maxBytes + 1));
        }
    }
    if (filled > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        result.message = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(filled);
    result.status = FileReadStatus::Ok;
    return result;
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 in the source, so only one of the two objects closes the descriptor.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    // Without this test, moving an object onto itself would close the file it is still using.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

// Closes any file opened before, even if the new open then fails; fd_ is then -1 and Append
// refuses. The path is stored first, so that refusal can name it.
FileWriteResult AppendFile::Open(const std::string& path, Start start) {
    if (fd_ >= 0) ::close(fd_);
    path_ = path;
    struct stat info {};
    int error = 0;
    std::string message;
    // O_APPEND puts each write at the current end of the file, even if something else has extended
    // it meanwhile. O_NOFOLLOW refuses a path whose last part is a symbolic link.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | (start == Start::Empty ? O_TRUNC : 0);
    fd_ = OpenRegular(path, flags, 0666, info, error, message);
    if (fd_ < 0) return {false, std::move(message)};
    return {true, {}};
}

// Success means the system accepted the text, not that it is on disk, as nothing is synced here.
// After a failure, part of the text may already be in the file.
FileWriteResult AppendFile::Append(std::string_view text) {
    if (fd_ < 0) return {false, path_ + " is not open"};
    int error = 0;
    if (!WriteAll(fd_, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error))
        return {false, Describe("cannot write", path_, error)};
    return {true, {}};
}

// Tries the numbers from 1 upwards and takes the first free one: with copies 1 and 2 present, two
// attempts end in EEXIST and the file becomes copy 3. When every number is taken, the file stays
// where it is and the call fails.
FileKeptAside KeepDamagedFile(const std::string& path) {
    for (int n = 1; n <= kMostKeptAside; ++n) {
        const std::string kept = KeptAsideName(path, n);
        // The move itself refuses to replace anything, so a copy that appears meanwhile is safe too.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            return {true, kept, {}};
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS)
            return {false, {}, Describe("cannot keep aside", path, errno)};
        // A file system without the refusing move: a look first has to do.
        struct stat info {};
        // lstat also finds a link whose target is gone, so such a name counts as taken.
        if (::lstat(kept.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), kept.c_str()) == 0) return {true, kept, {}};
        return {false, {}, Describe("cannot keep aside", path, errno)};
    }
    return {false, {}, "cannot keep " + path + " aside: every numbered copy is taken"};
}

// An empty forName matches the temporary files of every target. Otherwise the added "-" keeps a
// call for "a.json" away from those of "a.json.bak".
void RemoveTemporaryFiles(const std::string& folder, std::string_view forName) {
    // TemporaryPath's names: the prefix, the target's name, "-" and a number of the writer.
    const std::string prefix =
        std::string(kTemporaryFilePrefix) + (forName.empty() ? std::string() : std::string(forName) + "-");
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run. A failed remove does not
    // end it, because a successful increment clears ec before the next test.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
    }
}

}  // namespace engine
