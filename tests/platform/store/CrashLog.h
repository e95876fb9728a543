#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What one writer step has done, as far as the crash log knows.
struct StepHistory {
    std::optional<std::uint64_t> committed;  // the last generation that was wholly committed
    std::optional<std::uint64_t> inFlight;   // begun after it and not reported committed

    // The generation to write next: the one in flight again, so that whatever it left half-written is
    // only ever overwritten with the same values, or else the one after the last commit.
    std::uint64_t Next() const { return inFlight ? *inFlight : committed.value_or(0) + 1; }
};

using CrashHistories = std::map<std::string, StepHistory, std::less<>>;

// The crash writer's side log: a line when a step begins a generation and one when the generation is
// committed. Each line goes out in one append-mode write and carries a checksum, so a line cut short by
// the kill is recognised (and, as the last line, ignored). The kernel keeps what was written when the
// process dies, so no fsync is needed against kills.
class CrashLog {
  public:
    static constexpr std::string_view kFileName = "crash_writer.log";

    // Opens for appending, first dropping a last line that a kill cut short.
    explicit CrashLog(const std::filesystem::path& file);
    ~CrashLog();
    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Begin(std::string_view step, std::uint64_t generation);
    bool Commit(std::string_view step, std::uint64_t generation);

    // Every step's history; empty with an error for a damaged log or one the writer could not have made
    // (a commit without its begin, a generation out of turn). A missing file is an empty history.
    static std::optional<CrashHistories> Read(const std::filesystem::path& file, std::string& error);

  private:
    bool Append(std::string_view kind, std::string_view step, std::uint64_t generation);

    int fd_ = -1;
};
