/*
 * Keeps an append-only log of begun and committed steps that can be read back after the writing
 * process was killed. Begin and Commit each write one line through Append, ending in a checksum of
 * its text; Read rebuilds a history per step and fails at a damaged or out-of-turn line. An
 * unfinished last line is no error: Read ignores it, and the constructor cuts it off before
 * appending.
 */
#include "CrashLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

std::uint32_t Checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended before the xor; the product wraps at
    // 32 bits, as the hash needs.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Append and Read both hash this text, so its form must stay the same for both. Read splits at
// blanks, so kind and step must be single words.
std::string Body(std::string_view kind, std::string_view step, std::uint64_t generation) {
    return std::string(kind) + " " + std::string(step) + " " + std::to_string(generation);
}

}  // namespace

CrashLog::CrashLog(const std::filesystem::path& file) {
    // A line cut short by the last kill would run into the next one; drop it first.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t end = content.rfind('\n');
        // One past the last newline: "ab\ncd" has it at 2, so 3 bytes stay and "cd" goes. With no
        // newline the file is emptied.
        const std::size_t whole = end == std::string::npos ? 0 : end + 1;
        if (whole != content.size()) std::filesystem::resize_file(file, whole, ec);
        if (ec) return;
    }
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

CrashLog::~CrashLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool CrashLog::Begin(std::string_view step, std::uint64_t generation) {
    return Append("begin", step, generation);
}

bool CrashLog::Commit(std::string_view step, std::uint64_t generation) {
    return Append("commit", step, generation);
}

bool CrashLog::Append(std::string_view kind, std::string_view step, std::uint64_t generation) {
    if (fd_ < 0) return false;
    const std::string body = Body(kind, step, generation);
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, " %08x\n", Checksum(body));
    const std::string line = body + checksum;
    ssize_t written;
    do {
        // The line goes out unbuffered in one call, so once Begin returns true, killing the
        // process no longer loses it. An interrupted call that wrote nothing is tried again.
        written = ::write(fd_, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(line.size());
}

std::optional<CrashHistories> CrashLog::Read(const std::filesystem::path& file, std::string& error) {
    CrashHistories histories;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as empty histories, not as an error.
    if (!in) return histories;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size()) {
        ++lineNumber;
        const std::size_t end = content.find('\n', start);
        if (end == std::string::npos) break;  // the last write was cut short by the kill
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        std::istringstream fields(line);
        std::string kind, step, checksumText;
        std::uint64_t generation = 0;
        fields >> kind >> step >> generation >> checksumText;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08x", Checksum(Body(kind, step, generation)));
        if (!fields || checksumText != expected) {
            error = "damaged line " + std::to_string(lineNumber) + ": " + line;
            return std::nullopt;
        }
        StepHistory& history = histories[step];
        // A begin must carry the generation Next() gives, a commit the one in flight. With 5 in
        // flight, "commit" 5 moves it to committed and 6 is refused; a begin without its commit
        // stays in flight.
        if (kind == "begin" && generation == history.Next()) {
            history.inFlight = generation;
        } else if (kind == "commit" && history.inFlight == generation) {
            history.committed = generation;
            history.inFlight.reset();
        } else {
            error = "line " + std::to_string(lineNumber) + " is out of turn: " + line;
            return std::nullopt;
        }
    }
    return histories;
}
