// The player file exchanged with .NET's BinaryFormatter under mono, both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "foundation/GameUtility.h"
#include "foundation/PlayerFile.h"
#include "tests/foundation/PlayerFileFixture.h"

namespace {

using Ozmira::GameUtility;
namespace PlayerFile = Ozmira::PlayerFile;

// One case for the exchange with the peer; the name labels a failure inside the loops over the
// records.
struct Record {
    std::string name;
    UserData data;
    // .NET writes its one empty string object once and refers to it after that, with its own ids.
    bool sameBytes = true;
};

// Cases used in both directions, chosen at the edges of the format: text lengths, special doubles,
// integer limits, and null against empty texts.
std::vector<Record> Records() {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    UserData texts;
    texts.playerName = "\xE5\x90\x8D\xE5\x89\x8D \xC3\xA9t\xC3\xA9 \xF0\x9F\x94\xAB";
    // The longest text whose byte length still fits a one-byte prefix; the 128 bytes in the next
    // record need two.
    texts.currentRewardType = std::string(127, 'a');
    UserData longTexts;
    longTexts.playerName = std::string(128, 'b');
    // 60 + 2 + 3 + 200 = 265 bytes but only 262 characters, so a length counted in characters
    // would give a different file.
    longTexts.currentRewardType = std::string(60, 'c') + "\xC3\xA9\xE2\x82\xAC" + std::string(200, 'd');
    UserData numbers;
    numbers.playerGold = -0.0;
    numbers.playerGem = kNaN;
    numbers.currentReward = -kInfinity;
    numbers.playerRanking = std::numeric_limits<std::int32_t>::min();
    numbers.gameIndex = std::numeric_limits<std::int32_t>::max();
    numbers.lastSpinTime = std::numeric_limits<std::uint64_t>::max();
    numbers.lastRewardWeekTime = 0;
    numbers.firstInGame = numbers.soundOn = numbers.vibrateOn = numbers.musicOn = false;
    UserData quests;
    // The values take in the smallest positive double (5e-324), both infinities and a negative
    // zero; the keys include an empty one and one of 130 bytes.
    quests.questValue = {{"a", -0.0},
                         {"b", kNaN},
                         {"c", kInfinity},
                         {"d", -kInfinity},
                         {"", 1e308},
                         {"\xC3\xA9t\xC3\xA9", 5e-324},
                         {std::string(130, 'k'), 2}};
    UserData manyQuests;  // enough entries for the dictionary to grow its buckets four times
    for (int i = 0; i < 40; ++i) manyQuests.questValue["quest_" + std::to_string(i)] = i * 0.5;
    UserData nullTexts;  // a .NET record whose texts were never set
    nullTexts.playerName.reset();
    nullTexts.currentRewardType.reset();
    UserData emptyTexts;
    emptyTexts.playerName = "";
    emptyTexts.currentRewardType = "";
    return {{"new record", UserData{}},
            {"non-ASCII texts", texts},
            {"texts over 127 bytes", longTexts},
            {"extreme numbers", numbers},
            {"quests", quests},
            {"many quests", manyQuests},
            {"null texts", nullTexts},
            {"empty texts", emptyTexts, false},
            {"every field", SampleRecord()}};
}

class PlayerFileMonoTest : public PlayerFileFixture {
  protected:
    const std::string mono_ = GUNSIM_MONO;
    const std::string exe_ = GUNSIM_USERDATA_PEER;
    peer::TempDir scratch_;  // the peer's own files, out of the data folder

    void SetUp() override {
        PlayerFileFixture::SetUp();
        // A missing peer is a failure, not a skip: the fatal assertion keeps the test body from
        // running.
        ASSERT_EQ(peer::MissingPeer(mono_, exe_), "");
    }

    peer::Run Peer(const std::vector<std::string>& args) { return peer::Mono(mono_, exe_, args, scratch_); }
};

// The peer builds each record from its text form and writes it as the player file, replacing the
// file of the record before.
TEST_F(PlayerFileMonoTest, DotNetWritesTheSameBytesAndWeReadThem) {
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.name);
        const std::string fields = scratch_ / "fields.txt";
        // The temporary stream closes at the end of the statement, so the text is fully on disk
        // before the peer opens it.
        std::ofstream(fields) << FieldsText(record.data);
        const peer::Run run = Peer({"write", fields, PlayerPath()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        const std::vector<std::uint8_t> theirs = peer::ReadBytes(PlayerPath());
        // The record of empty texts is exempt from the byte comparison only; it must still load
        // with the same fields.
        if (record.sameBytes) {
            EXPECT_EQ(PlayerFile::Encode(record.data), theirs);
        }
        const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
        ASSERT_TRUE(loaded.has_value());
        // Compared as text because a NaN is not equal to itself, and == would also miss the sign
        // of a zero.
        EXPECT_EQ(FieldsText(*loaded), FieldsText(record.data));
        // The log is not cleared between records, so a warning from one record also fails the
        // check for those after it.
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
    }
}

// The opposite direction: the game saves, and the peer prints what it read into the fields file in
// the format of FieldsText.
TEST_F(PlayerFileMonoTest, DotNetReadsOurFile) {
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.name);
        ASSERT_TRUE(GameUtility::SavePlayerData(record.data));
        const std::string fields = scratch_ / "fields.txt";
        const peer::Run run = Peer({"read", PlayerPath(), fields});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(peer::ReadText(fields), FieldsText(record.data));
    }
}

// The round trip a player makes: a .NET file with null texts, loaded and saved again by the game.
TEST_F(PlayerFileMonoTest, NullTextsOfDotNetSurviveOurSave) {
    UserData nulls = SampleRecord();
    nulls.playerName.reset();
    nulls.currentRewardType.reset();
    const std::string fields = scratch_ / "fields.txt";
    std::ofstream(fields) << FieldsText(nulls);
    ASSERT_EQ(Peer({"write", fields, PlayerPath()}).exitCode, 0);
    const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(GameUtility::SavePlayerData(*loaded));
    // The peer's output goes over the text that was its input, so what is read next comes from the
    // file the game saved.
    const peer::Run run = Peer({"read", PlayerPath(), fields});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = peer::ReadText(fields);
    // The dash followed by the line break matches only a null; an empty text would print as "x".
    // These two checks name the text that was lost before the whole record is compared.
    EXPECT_NE(text.find("playerName -\n"), std::string::npos) << text;
    EXPECT_NE(text.find("currentRewardType -\n"), std::string::npos) << text;
    EXPECT_EQ(text, FieldsText(nulls));
}

// A well-formed file whose root is another class is treated as unreadable: the load still succeeds
// with a new record, and the file's bytes are kept.
TEST_F(PlayerFileMonoTest, DotNetFileOfAnotherClassStartsANewRecord) {
    const peer::Run run = Peer({"write-other", PlayerPath()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::uint8_t> theirs = peer::ReadBytes(PlayerPath());
    const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, UserData{});
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Warning, "the root object is of class Vostrel.VostrelGameConfig"));
    const std::vector<std::string> names = FileNames();
    // One name shows that the load wrote no new player file beside the kept one.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(peer::ReadBytes(dir_ / names[0]), theirs);
}

}  // namespace
