#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "foundation/GameUtility.h"
#include "tests/foundation/PlayerFileFixture.h"

namespace {

using Ozmira::GameUtility;

class PlayerFileKill : public PlayerFileFixture {};

// A process saving the player file over and over is killed at random moments, as a phone kills a game
// mid-save; after each kill the game's next load must find a whole record: the last one saved or the
// one the kill cut short, never a torn file, and never one older than the load before.
TEST_F(PlayerFileKill, AKillDuringASaveLeavesTheLastWholeRecord) {
    // A record of a few megabytes, so that a kill often lands inside the write.
    UserData record = SampleRecord();
    record.playerName = std::string(std::size_t{4} << 20, 'n');
    record.playerGold = 0;
    // The kills fall within two saves' time of the writer's first save, however fast this build saves.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(GameUtility::SavePlayerData(record));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);

    const unsigned seed = std::random_device{}();
    std::mt19937 draw(seed);
    std::uniform_int_distribution<long long> delayMicroseconds(0, 2 * saveTime.count());
    double lastGold = 0;
    int cutShort = 0;  // kills that left a save's temporary file behind
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // The writer says when its first save is done, so the kill falls among its saves however
        // slowly the machine starts it.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(started[0]);
            UserData next = record;
            next.playerGold = lastGold;
            for (bool first = true;; first = false) {
                next.playerGold += 1;
                GameUtility::SavePlayerData(next);
                if (first) ::close(started[1]);
            }
        }
        ::close(started[1]);
        char none = 0;
        ASSERT_EQ(::read(started[0], &none, 1), 0) << "the writer's first save";
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(draw)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        cutShort += FileNames().size() > 1 ? 1 : 0;
        log_.Clear();
        const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_FALSE(log_.Contains("cannot be read")) << "the file was torn";
        EXPECT_GT(loaded->playerGold, lastGold) << "the save finished before the kill was lost";
        // The long name compared on its own, so that a failure prints the other fields only.
        ASSERT_TRUE(loaded->playerName == record.playerName)
            << "a name of " << loaded->playerName.value_or("").size() << " letters";
        UserData shown = *loaded, expected = record;
        shown.playerName = expected.playerName = std::string("n");
        expected.playerGold = loaded->playerGold;
        ASSERT_EQ(FieldsText(shown), FieldsText(expected));
        EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel"})
            << "what the kill left is gone after the load";
        lastGold = loaded->playerGold;
    }
    EXPECT_GT(cutShort, 0) << "no kill landed inside a save";
}

}  // namespace
