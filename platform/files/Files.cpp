#include "platform/files/Files.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Describe(std::string_view what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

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
    // Closes now, reporting the error a delayed write may only show here.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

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
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + std::string(kTemporaryFilePrefix) + name + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = TemporaryPath(path);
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
    if (!directory.valid()) return {false, Describe("written, but cannot open folder", folder, errno)};
    if (::fsync(directory.get()) != 0) {
        return {false, Describe("written, but cannot sync folder", folder, errno)};
    }
    return {true, {}};
}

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
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; a regular file is
    // read the same either way.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) {
        result.status = errno == ENOENT ? FileReadStatus::NotFound : FileReadStatus::Failed;
        result.message = Describe("cannot open", path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.message = Describe("cannot inspect", path, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.message = path + " is not a regular file";
        return result;
    }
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

void RemoveTemporaryFiles(const std::string& folder, std::string_view forName) {
    // TemporaryPath's names: the prefix, the target's name, "-" and a number of the writer.
    const std::string prefix =
        std::string(kTemporaryFilePrefix) + (forName.empty() ? std::string() : std::string(forName) + "-");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
    }
}

}  // namespace engine
