/*
 * Lets a test run a .NET program under mono and trade files with it. A TempDir owns the folder in
 * which input, output and captured streams live, so it has to outlive each run that uses it. Mono
 * builds a quoted shell command, waits for it to finish, then loads both captured streams into a
 * Run.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Helpers for the tests that exchange files with .NET's BinaryFormatter under mono.
namespace peer {

// A fresh folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string. On
        // failure the path stays empty, which the destructor checks.
        std::string pattern = (std::filesystem::temp_directory_path() / "gunsim-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A file that can't be opened yields an empty vector, so callers must check for that themselves.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so a process started afterwards finds
// the bytes on disk.
inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Run {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Single quotes keep the shell from expanding anything; a quote inside closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs `mono exe args...`, capturing its output in scratch.
inline Run Mono(const std::string& mono, const std::string& exe, const std::vector<std::string>& args,
                const TempDir& scratch) {
    std::string command = Quote(mono) + " " + Quote(exe);
    for (const auto& arg : args) command += " " + Quote(arg);
    // The names are fixed, so a later run in the same folder overwrites these files; their text is
    // copied into the Run before returning.
    const std::string out = scratch / "mono.out", err = scratch / "mono.err";
    command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
    const int status = std::system(command.c_str());
    Run run;
    // WEXITSTATUS means something only after a normal exit; -1 lies outside the 0 to 255 a process
    // can return.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadText(out);
    run.errors = ReadText(err);
    return run;
}

// Whether the peer was built; tests fail, not skip, without it: CI installs mono.
inline std::string MissingPeer(const std::string& mono, const std::string& exe) {
    // The returned text is the reason for failing; an empty string means both files exist.
    if (!std::filesystem::exists(mono)) return "mono not found (install mono-runtime): " + mono;
    if (!std::filesystem::exists(exe)) return "peer not built (install mono-mcs and rebuild): " + exe;
    return {};
}

}  // namespace peer
