/*
 * Gives the player file tests an isolated data folder, a full sample record and a text form in
 * which two records can be compared. The fixture points the engine's persistent data path at its
 * temporary folder before a test and puts the old path back afterwards, so that what GameUtility
 * saves or loads lands where PlayerPath and FileNames look. SampleRecord supplies values to send
 * through a save, and FieldsText turns a record into the lines that tests compare and exchange
 * with the .NET peer.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/UserData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/platform/nrbf/MonoPeer.h"

// A data folder of its own for every test, and the log of the test.
class PlayerFileFixture : public ::testing::Test {
  protected:
    peer::TempDir dir_;
    engine::LogCapture log_;
    // Read while the fixture is constructed, before SetUp changes the path, so TearDown has the
    // earlier value to restore.
    std::string previous_ = engine::Application::PersistentDataPath();

    void SetUp() override {
        // Stops before an empty string could become the data path.
        ASSERT_FALSE(dir_.path().empty());
        engine::Application::SetPersistentDataPath(dir_.path());
    }
    // GoogleTest calls this even after a fatal failure in SetUp or in the test body, so the
    // changed path does not leak into the next test.
    void TearDown() override { engine::Application::SetPersistentDataPath(previous_); }

    std::string PlayerPath() const { return dir_ / "player.vostrel"; }

    // Lists the folder itself, not its subfolders. Names that start with a dot are included, so a
    // temporary file left by a save shows up in the comparison.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator gives entries in no set order; sorted names can be compared with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A record far from the new-record values in every field.
inline UserData SampleRecord() {
    UserData data;
    data.playerGold = 1234.5;
    // Equal to 0 under ==, so a lost sign shows only where the bits are compared.
    data.playerGem = -0.0;
    // Holds UTF-8 sequences of two, three and four bytes.
    data.playerName = "J\xC3\xBCrgen \xE2\x9C\x93 \xF0\x9F\x8E\xAF";
    data.playerRanking = std::numeric_limits<std::int32_t>::min();
    data.firstInGame = false;
    data.gameIndex = std::numeric_limits<std::int32_t>::max();
    data.maxLevel = 42;
    data.soundOn = false;
    data.vibrateOn = true;
    data.musicOn = false;
    data.lastSpinTime = std::numeric_limits<std::uint64_t>::max();
    data.lastRewardWeekTime = 0;
    data.lastDay = 365;
    data.wasPurcharInToday = 1;
    data.questValue = {{"kill_10", 3}, {"win_\xC3\xA9", 0.25}, {"", -1}};
    data.currentQuestId = 7;
    data.questTurn = -2;
    // 151 characters but 152 bytes, past the 127 bytes that a one-byte length prefix can express.
    data.currentRewardType = std::string(150, 'r') + "\xC3\xA9";
    data.currentReward = std::numeric_limits<double>::infinity();
    return data;
}

// The fields as the .NET peer prints them: doubles by their bits (so -0 and NaN compare), texts as
// hex of their UTF-8 bytes, one line per quest entry.
inline std::string FieldsText(const UserData& d) {
    std::string out;
    // Fills the text from the right, four bits at a time, and keeps leading zeros: value 10 with 2
    // digits gives "0a".
    const auto hex = [](std::uint64_t value, int digits) {
        static const char* kDigits = "0123456789abcdef";
        std::string text(static_cast<std::size_t>(digits), '0');
        for (int i = digits - 1; i >= 0; --i, value >>= 4)
            text[static_cast<std::size_t>(i)] = kDigits[value & 15];
        return text;
    };
    const auto number = [&](double value) { return hex(std::bit_cast<std::uint64_t>(value), 16); };
    // The leading x keeps an empty text ("x") apart from a null one ("-"), and hex digits keep
    // spaces and line breaks inside a text from breaking the line format.
    const auto text = [&](const std::optional<std::string>& value) {
        if (!value) return std::string("-");
        std::string encoded = "x";
        for (const char c : *value) encoded += hex(static_cast<unsigned char>(c), 2);
        return encoded;
    };
    const auto line = [&](const char* name, const std::string& value) {
        out += std::string(name) + " " + value + "\n";
    };
    line("playerGold", number(d.playerGold));
    line("playerGem", number(d.playerGem));
    line("playerName", text(d.playerName));
    line("playerRanking", std::to_string(d.playerRanking));
    line("firstInGame", d.firstInGame ? "1" : "0");
    line("gameIndex", std::to_string(d.gameIndex));
    line("maxLevel", std::to_string(d.maxLevel));
    line("soundOn", d.soundOn ? "1" : "0");
    line("vibrateOn", d.vibrateOn ? "1" : "0");
    line("musicOn", d.musicOn ? "1" : "0");
    line("lastSpinTime", std::to_string(d.lastSpinTime));
    line("lastRewardWeekTime", std::to_string(d.lastRewardWeekTime));
    line("lastDay", std::to_string(d.lastDay));
    line("wasPurcharInToday", std::to_string(d.wasPurcharInToday));
    // An empty map prints no line at all. The entry with key "" and value -1 prints as "questValue
    // x bff0000000000000".
    for (const auto& [key, value] : d.questValue) line("questValue", text(key) + " " + number(value));
    line("currentQuestId", std::to_string(d.currentQuestId));
    line("questTurn", std::to_string(d.questTurn));
    line("currentRewardType", text(d.currentRewardType));
    line("currentReward", number(d.currentReward));
    return out;
}
