#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "CrashLog.h"
#include "WriterStep.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

pid_t StartWriter(const std::filesystem::path& folder, const char* rounds = nullptr) {
    const std::string writer = STORE_CRASH_WRITER;
    const std::string folderText = folder.string();
    const std::string stderrFile = (folder / "writer.stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv{const_cast<char*>(writer.c_str()), const_cast<char*>(folderText.c_str())};
    if (rounds != nullptr) argv.push_back(const_cast<char*>(rounds));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Checks every step against the crash log, as a process that opens the folder after the kill would.
// Adds to wholeSets what the steps found whole.
::testing::AssertionResult DataMatchesLog(const std::filesystem::path& folder, CrashHistories& histories,
                                          std::size_t& wholeSets) {
    std::string error;
    const auto read = CrashLog::Read(folder / CrashLog::kFileName, error);
    if (!read) return ::testing::AssertionFailure() << "crash log: " << error;
    histories = *read;
    const auto steps = MakeWriterSteps(folder);
    for (const auto& step : steps) {
        const auto problem = step->Check(histories[std::string(step->Name())]);
        if (!problem.empty()) return ::testing::AssertionFailure() << step->Name() << ": " << problem;
        wholeSets += step->WholeSetsChecked();
    }
    return ::testing::AssertionSuccess();
}

std::uint64_t CommittedTotal(const CrashHistories& histories) {
    std::uint64_t total = 0;
    for (const auto& [name, history] : histories) total += history.committed.value_or(0);
    return total;
}

}  // namespace

// The writer is killed with SIGKILL at random moments; after every kill each store must open and hold,
// key by key, the last committed value or the one being written, and nothing committed may be lost.
TEST(StoreCrash, EveryKillLeavesCommittedDataIntact) {
    TempFolder folder;
    // A failure prints its seed; GUNSIM_CRASH_SEED replays it (the kill moments, not the scheduling).
    const char* seedText = std::getenv("GUNSIM_CRASH_SEED");
    const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                              : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 150);
    constexpr int kKills = 120;
    int killedMidStep = 0;
    std::map<std::string, int> killedIn;  // by step
    std::size_t skinsWhole = 0;
    std::uint64_t committedBefore = 0;
    int runsWithProgress = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = StartWriter(folder.Path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself: " << ReadText(folder.Path() / "writer.stderr");
        CrashHistories histories;
        ASSERT_TRUE(DataMatchesLog(folder.Path(), histories, skinsWhole));
        for (const auto& [name, history] : histories) {
            killedMidStep += history.inFlight ? 1 : 0;
            killedIn[name] += history.inFlight ? 1 : 0;
        }
        const std::uint64_t committed = CommittedTotal(histories);
        runsWithProgress += committed > committedBefore ? 1 : 0;
        committedBefore = committed;
    }
    std::printf("%d kills: %d with a step in flight, %d after progress, %llu generations committed\n", kKills,
                killedMidStep, runsWithProgress, static_cast<unsigned long long>(committedBefore));
    for (const auto& [name, kills] : killedIn) std::printf("  %d kills in a %s write\n", kills, name.c_str());
    std::printf("  %zu listed skins checked whole\n", skinsWhole);
    // The test only proves something when the kills land while data is being written.
    EXPECT_GE(killedMidStep, kKills / 4);
    EXPECT_GE(runsWithProgress, kKills / 8);
    EXPECT_GE(killedIn["skin"], kKills / 10);
    EXPECT_GT(skinsWhole, 0u);

    // And the folder is still good for a writer that runs to its end.
    const pid_t pid = StartWriter(folder.Path(), "2");
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(folder.Path() / "writer.stderr");
    CrashHistories histories;
    std::size_t ignored = 0;
    ASSERT_TRUE(DataMatchesLog(folder.Path(), histories, ignored));
    for (const auto& [name, history] : histories) EXPECT_FALSE(history.inFlight) << name;
}

TEST(CrashLog, DropsALineCutShortAndRejectsOneOutOfTurn) {
    TempFolder folder;
    const auto file = folder.Path() / CrashLog::kFileName;
    {
        CrashLog log(file);
        ASSERT_TRUE(log.Begin("a", 1) && log.Commit("a", 1) && log.Begin("a", 2));
    }
    { std::ofstream(file, std::ios::app) << "commit a 2 0"; }  // the kill hit this write
    std::string error;
    auto histories = CrashLog::Read(file, error);
    ASSERT_TRUE(histories) << error;
    EXPECT_EQ((*histories)["a"].committed, 1u);
    EXPECT_EQ((*histories)["a"].inFlight, 2u);
    EXPECT_EQ((*histories)["a"].Next(), 2u);
    {
        CrashLog log(file);  // drops the torn line, so the next record starts a line of its own
        ASSERT_TRUE(log.Commit("a", 2));
    }
    histories = CrashLog::Read(file, error);
    ASSERT_TRUE(histories) << error;
    EXPECT_EQ((*histories)["a"].committed, 2u);
    EXPECT_FALSE((*histories)["a"].inFlight);
    {
        CrashLog log(file);
        ASSERT_TRUE(log.Commit("a", 5));  // no begin for it
    }
    EXPECT_FALSE(CrashLog::Read(file, error));
    EXPECT_NE(error.find("out of turn"), std::string::npos);
}
