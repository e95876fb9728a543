#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The saved player record. Member order is the order of the members in the player file; the
// initialisers are the values of a new record.
struct UserData {
    double playerGold = 0;
    double playerGem = 0;
    // The two texts may be null in a file another writer made; null stays null through a save.
    std::optional<std::string> playerName = "You";
    std::int32_t playerRanking = 15015;
    bool firstInGame = true;
    std::int32_t gameIndex = 1;
    std::int32_t maxLevel = 1;
    bool soundOn = true;
    bool vibrateOn = true;
    bool musicOn = true;
    // Ticks of 100 ns since 1 January of year 1; the new-record value is 1 January 2001, 00:00.
    std::uint64_t lastSpinTime = 631139040000000000ULL;
    std::uint64_t lastRewardWeekTime = 631139040000000000ULL;
    std::int32_t lastDay = -1;
    std::int32_t wasPurcharInToday = 0;
    std::map<std::string, double> questValue;
    std::int32_t currentQuestId = 0;
    std::int32_t questTurn = 0;
    std::optional<std::string> currentRewardType = "Null";
    double currentReward = 0;

    bool operator==(const UserData&) const = default;
};
