/*
 * Tests saving, loading and recovery of the player file without a .NET peer. A typical test puts
 * bytes into the data folder, by a save or directly, loads them, and then checks the record, the
 * log and the names left in the folder. Written builds files that differ from what the encoder
 * produces, by letting a callback rearrange a Layout before it is serialized, and UnreadableFiles
 * uses it for some of its cases. Loads and saves are linked: after a load that failed for a reason
 * other than the file's content, saves are refused until a later load succeeds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>

#include "foundation/GameUtility.h"
#include "foundation/PlayerFile.h"
#include "platform/clock/LocalClock.h"
#include "platform/nrbf/Dictionary.h"
#include "platform/nrbf/Writer.h"
#include "tests/foundation/PlayerFileFixture.h"

namespace {

using Ozmira::GameUtility;
namespace nrbf = engine::nrbf;
namespace PlayerFile = Ozmira::PlayerFile;

class PlayerFileTest : public PlayerFileFixture {};

// Pins the value of every field in a new record, so a changed default shows up here.
TEST_F(PlayerFileTest, FirstRunGivesANewRecordAndWritesNothing) {
    const std::optional<UserData> data = GameUtility::LoadPlayerData();
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "Saved file not found in " + dir_.path() +
                                                             "/player.vostrel Generate Zero Data"));
    EXPECT_EQ(data->playerGold, 0);
    EXPECT_EQ(data->playerGem, 0);
    EXPECT_EQ(data->playerName, "You");
    EXPECT_EQ(data->playerRanking, 15015);
    EXPECT_TRUE(data->firstInGame);
    EXPECT_EQ(data->gameIndex, 1);
    EXPECT_EQ(data->maxLevel, 1);
    EXPECT_TRUE(data->soundOn && data->vibrateOn && data->musicOn);
    EXPECT_EQ(data->lastSpinTime, 631139040000000000ULL);
    EXPECT_EQ(data->lastRewardWeekTime, 631139040000000000ULL);
    EXPECT_EQ(data->lastDay, -1);
    EXPECT_EQ(data->wasPurcharInToday, 0);
    EXPECT_TRUE(data->questValue.empty());
    EXPECT_EQ(data->currentQuestId, 0);
    EXPECT_EQ(data->questTurn, 0);
    EXPECT_EQ(data->currentRewardType, "Null");
    EXPECT_EQ(data->currentReward, 0);
    // The new record exists only in memory until the first save.
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(PlayerFileTest, SaveThenLoadGivesTheSameRecord) {
    const UserData saved = SampleRecord();
    ASSERT_TRUE(GameUtility::SavePlayerData(saved));
    const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    // The text form also compares the sign of playerGem's negative zero, which == would miss.
    EXPECT_EQ(FieldsText(*loaded), FieldsText(saved));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Saved file found in " + PlayerPath()));
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
    // A single name shows that the save left no temporary file beside the player file.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel"});
}

// Guards against writing over the old content in place, which would leave the tail of the longer
// record after the shorter one.
TEST_F(PlayerFileTest, ShorterRecordReplacesTheWholeFile) {
    UserData longer = SampleRecord();
    longer.playerName = std::string(20000, 'n');
    for (int i = 0; i < 100; ++i) longer.questValue["quest" + std::to_string(i)] = i;
    ASSERT_TRUE(GameUtility::SavePlayerData(longer));
    const UserData shorter;
    ASSERT_TRUE(GameUtility::SavePlayerData(shorter));

    // Comparing the raw bytes catches leftover data that a decoder might stop short of.
    EXPECT_EQ(peer::ReadBytes(PlayerPath()), PlayerFile::Encode(shorter));
    const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, shorter);
}

TEST_F(PlayerFileTest, LeftoverOfAnInterruptedSaveIsIgnoredAndRemoved) {
    ASSERT_TRUE(GameUtility::SavePlayerData(SampleRecord()));
    // Named as the writer names its temporary file, after a process id no process can have.
    peer::WriteBytes(dir_ / ".tmp-player.vostrel-4194304-0", {0x00, 0x01, 0x02});
    // The leftover's three bytes are not a record, so the fields below can only come from the real
    // player file.
    const std::optional<UserData> loaded = GameUtility::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(FieldsText(*loaded), FieldsText(SampleRecord()));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel"});
    // A save after the cleanup still works.
    EXPECT_TRUE(GameUtility::SavePlayerData(UserData{}));
}

// Covers two failures: the target cannot be replaced, and the data folder does not exist.
TEST_F(PlayerFileTest, FailedSaveIsReportedAndLeavesNothingBehind) {
    // A folder in the way of the file: the rename cannot replace it.
    std::filesystem::create_directory(PlayerPath());
    // The file inside shows later that the failed save did not clear the folder out of its way.
    peer::WriteBytes(PlayerPath() + "/keep", {1});
    EXPECT_FALSE(GameUtility::SavePlayerData(SampleRecord()));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Cannot save the player file " + PlayerPath()));
    // The temporary file must be gone as well, although the rename failed.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel"});
    EXPECT_TRUE(std::filesystem::exists(PlayerPath() + "/keep"));

    // A save does not create a missing data folder; it fails and leaves the path absent. TearDown
    // puts the earlier data path back.
    engine::Application::SetPersistentDataPath(dir_ / "missing");
    EXPECT_FALSE(GameUtility::SavePlayerData(SampleRecord()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// The members of a record as the game writes them, for tests to rearrange.
struct Layout {
    std::string className = "UserData";
    std::string library = std::string(PlayerFile::kLibraryName);
    // The three lists run in parallel: index i gives the name, declared type and value of one
    // member. A change to one list needs the same change in the other two.
    std::vector<std::string> names;
    std::vector<nrbf::MemberType> types;
    std::vector<nrbf::Value> values;

    // Erases the same index from all three lists so they stay aligned. The name must be present,
    // since erasing at the end position is undefined.
    void Remove(const std::string& name) {
        const auto at = std::find(names.begin(), names.end(), name) - names.begin();
        names.erase(names.begin() + at);
        types.erase(types.begin() + at);
        values.erase(values.begin() + at);
    }
    // Returns the size of the list for an unknown name, so a caller must pass a name that is there
    // before using the result as an index.
    std::size_t Index(const std::string& name) const {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }
};

// Serializes SampleRecord by hand, after letting the callback edit its layout. The callback also
// gets the graph, because a new string value has to be added there before the layout can refer to
// it.
std::vector<std::uint8_t> Written(const std::function<void(nrbf::Graph&, Layout&)>& change) {
    nrbf::Graph g;
    const UserData d = SampleRecord();
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    const auto D = MemberType::Primitive(PrimitiveType::Double),
               I = MemberType::Primitive(PrimitiveType::Int32),
               B = MemberType::Primitive(PrimitiveType::Boolean),
               U = MemberType::Primitive(PrimitiveType::UInt64), S = MemberType::String();
    Layout layout;
    // Names, types and values are listed in the same order, 19 each; a member added to one list
    // must go to the same place in the others.
    layout.names = {"playerGold",  "playerGem",         "playerName",   "playerRanking",
                    "firstInGame", "gameIndex",         "maxLevel",     "soundOn",
                    "vibrateOn",   "musicOn",           "lastSpinTime", "lastRewardWeekTime",
                    "lastDay",     "wasPurcharInToday", "questValue",   "currentQuestId",
                    "questTurn",   "currentRewardType", "currentReward"};
    layout.types = {D, D, S, I, B,
                    I, I, B, B, B,
                    U, U, I, I, MemberType::SystemClass(std::string(nrbf::kStringDoubleDictionaryClass)),
                    I, I, S, D};
    // Texts and the dictionary go into the graph as objects, while numbers and flags sit directly
    // in the list. Braced initializers run left to right, so the graph receives the name, then the
    // dictionary, then the reward type. Both texts may be dereferenced because SampleRecord sets
    // them.
    layout.values = {d.playerGold,     d.playerGem,         g.AddString(*d.playerName),
                     d.playerRanking,  d.firstInGame,       d.gameIndex,
                     d.maxLevel,       d.soundOn,           d.vibrateOn,
                     d.musicOn,        d.lastSpinTime,      d.lastRewardWeekTime,
                     d.lastDay,        d.wasPurcharInToday, nrbf::AddStringDoubleDictionary(g, d.questValue),
                     d.currentQuestId, d.questTurn,         g.AddString(*d.currentRewardType),
                     d.currentReward};
    // Has to run before the class info is filled in, since that takes copies of the layout's
    // lists.
    change(g, layout);
    auto info = std::make_shared<nrbf::ClassInfo>();
    info->name = layout.className;
    info->libraryName = layout.library;
    info->memberNames = layout.names;
    info->memberTypes = layout.types;
    // The record joins the graph after the objects it refers to, and is then named as the root.
    g.SetRoot(g.Add(nrbf::ClassObject{info, layout.values}));
    return nrbf::Write(g).value();
}

TEST_F(PlayerFileTest, MembersAreFoundByNameWhateverTheOrderAndLibrary) {
    const auto bytes = Written([](nrbf::Graph&, Layout& layout) {
        layout.library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
        // Reversing all three lists keeps each name with its type and value: playerGold moves from
        // index 0 to 18, and the extra member lands at 19. A decoder that went by position would
        // read currentReward as the gold.
        std::reverse(layout.names.begin(), layout.names.end());
        std::reverse(layout.types.begin(), layout.types.end());
        std::reverse(layout.values.begin(), layout.values.end());
        layout.names.push_back("addedInALaterVersion");
        layout.types.push_back(nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32));
        layout.values.push_back(std::int32_t{5});
    });
    const auto decoded = PlayerFile::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    // The extra member must be ignored, not reported, so the record equals the sample in full.
    EXPECT_EQ(FieldsText(decoded.value()), FieldsText(SampleRecord()));
}

TEST_F(PlayerFileTest, NullTextsStayNullAndANullDictionaryReadsAsEmpty) {
    const auto bytes = Written([](nrbf::Graph&, Layout& layout) {
        // Only the values become null; the declared types stay as they were, as in a file whose
        // references were never set.
        layout.values[layout.Index("playerName")] = nrbf::Null{};
        layout.values[layout.Index("currentRewardType")] = nrbf::Null{};
        layout.values[layout.Index("questValue")] = nrbf::Null{};
    });
    const auto decoded = PlayerFile::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded.value().playerName, std::nullopt);
    EXPECT_EQ(decoded.value().currentRewardType, std::nullopt);
    EXPECT_TRUE(decoded.value().questValue.empty());
    // A field that was not changed shows that the rest of the record is still decoded.
    EXPECT_EQ(decoded.value().maxLevel, SampleRecord().maxLevel);
    // And a save writes them back as null, not as empty texts.
    const auto again = PlayerFile::Decode(PlayerFile::Encode(decoded.value()));
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(again.value().playerName, std::nullopt);
    EXPECT_EQ(again.value().currentRewardType, std::nullopt);
    UserData empty;
    empty.playerName = "";
    // The counterpart: an empty text must come back as empty and not turn into null.
    EXPECT_EQ(PlayerFile::Decode(PlayerFile::Encode(empty)).value().playerName, "");
}

// A file the decoder must refuse; the reason is a piece of text that the load's warning has to
// contain.
struct Unreadable {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

// The cases fail at successive stages: the header, the end of the data, the root object, its
// class, and finally its members.
std::vector<Unreadable> UnreadableFiles() {
    std::vector<std::uint8_t> truncated = PlayerFile::Encode(SampleRecord());
    // Cuts only the end, so the header and the start of the record are intact and the failure
    // comes late in the reading.
    truncated.resize(truncated.size() - 10);
    return {
        {"empty file", {}, "unexpected end of data"},
        {"truncated record", truncated, "cannot be read"},
        {"text file", {'h', 'e', 'l', 'l', 'o', '\n'}, "serialization header"},
        {"another class", Written([](nrbf::Graph&, Layout& l) { l.className = "Vostrel.VostrelGameConfig"; }),
         "the root object is of class Vostrel.VostrelGameConfig"},
        {"a string as root",
         [] {
             // The text equals the expected class name, so a check of the name alone, without the
             // kind of object, would not be enough.
             nrbf::Graph g;
             g.SetRoot(g.AddString("UserData"));
             return nrbf::Write(g).value();
         }(),
         "the root object is not a class object"},
        {"member missing", Written([](nrbf::Graph&, Layout& l) { l.Remove("questTurn"); }),
         "member questTurn is missing"},
        {"member of another type", Written([](nrbf::Graph&, Layout& l) {
             // Type and value change together, which keeps the file well formed; it is refused
             // only because playerGold is expected to be a double.
             l.types[0] = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32);
             l.values[0] = std::int32_t{3};
         }),
         "member playerGold has another type"},
        {"quest value of another type", Written([](nrbf::Graph& g, Layout& l) {
             // Here too the declared type follows the value, so the refusal comes from reading the
             // dictionary and the message carries the member's name in front.
             l.types[l.Index("questValue")] = nrbf::MemberType::String();
             l.values[l.Index("questValue")] = g.AddString("not a dictionary");
         }),
         "member questValue: dictionary: not a class object"},
    };
}

TEST_F(PlayerFileTest, UnreadableFileIsKeptAsideAndANewRecordStartsTheGame) {
    for (const Unreadable& file : UnreadableFiles()) {
        SCOPED_TRACE(file.name);
        // Kept files from the case before would otherwise add to the names counted below.
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directory(dir_.path());
        // Without this, a message logged for an earlier case could satisfy the checks of this one.
        log_.Clear();
        peer::WriteBytes(PlayerPath(), file.bytes);

        const std::optional<UserData> data = GameUtility::LoadPlayerData();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(*data, UserData{});
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Saved file found in " + PlayerPath()));
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, file.reason)) << FieldsText(*data);
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "Generate Zero Data"));

        // The damaged file is kept under a new name; the next save does not touch it.
        const std::vector<std::string> names = FileNames();
        ASSERT_EQ(names.size(), 1u);
        // The rest of the name depends on the clock and is not checked here.
        EXPECT_TRUE(names[0].starts_with("player.vostrel.unreadable-")) << names[0];
        EXPECT_EQ(peer::ReadBytes(dir_ / names[0]), file.bytes);
        // Once the damaged file has been moved aside, saving is allowed again.
        ASSERT_TRUE(GameUtility::SavePlayerData(*data));
        EXPECT_EQ(peer::ReadBytes(dir_ / names[0]), file.bytes);
        // The kept copy and the new player file.
        EXPECT_EQ(FileNames().size(), 2u);
    }
}

// A file that cannot be read for a reason other than its content is not damage: it stays where it is,
// the game plays on a new record, and no save replaces the progress the file holds.
TEST_F(PlayerFileTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    // A folder where the file should be; opening one for reading works, reading it does not. (A
    // permission would do the same, but these tests may run as root, whom permissions do not stop.)
    std::filesystem::create_directory(PlayerPath());
    // Gives the folder content of its own, standing for progress that must not be lost.
    peer::WriteBytes(dir_ / "player.vostrel/progress", {1, 2, 3});
    const std::optional<UserData> data = GameUtility::LoadPlayerData();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, UserData{});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Saved file in " + PlayerPath() + " cannot be read"));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel"}) << "nothing is set aside";

    // Puts a good file where the folder was, so nothing on disk stands in the way of the next
    // save; only the failed load does.
    std::filesystem::remove_all(PlayerPath());
    const UserData saved = SampleRecord();
    peer::WriteBytes(PlayerPath(), PlayerFile::Encode(saved));
    // The error has passed, but this run never saw the file: the pause's save leaves it as it is.
    EXPECT_FALSE(GameUtility::SavePlayerData(UserData{}));
    // The refusal is logged with the same message as a save that failed on disk.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Cannot save the player file " + PlayerPath()));
    EXPECT_EQ(peer::ReadBytes(PlayerPath()), PlayerFile::Encode(saved));
    // The next run reads it, and saves again.
    const std::optional<UserData> next = GameUtility::LoadPlayerData();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(FieldsText(*next), FieldsText(saved));
    // A successful load lifts the refusal, so this save goes through.
    EXPECT_TRUE(GameUtility::SavePlayerData(*next));
}

// There is no player file here, so the cleanup has to happen even when the load finds nothing to
// read.
TEST_F(PlayerFileTest, StaleTemporaryFilesOfThePlayerFileGoAtStartUp) {
    peer::WriteBytes(dir_ / ".tmp-player.vostrel-4242-0", {1});
    peer::WriteBytes(dir_ / ".tmp-player.vostrel-4243-7", {2});
    peer::WriteBytes(dir_ / ".tmp-other.file-4242-0", {3});
    peer::WriteBytes(dir_ / "player.vostrel.unreadable-1", {4});
    ASSERT_TRUE(GameUtility::LoadPlayerData().has_value());
    // Both temporary files of the player file go, whatever numbers end their names; the temporary
    // file of another name and the copy set aside earlier stay.
    EXPECT_EQ(FileNames(),
              (std::vector<std::string>{".tmp-other.file-4242-0", "player.vostrel.unreadable-1"}));
}

// The copy's name comes from the clock the game reads (the one `--now` pins), so a replayed run keeps
// its damaged file under the same name.
TEST_F(PlayerFileTest, AKeptAsideFileIsStampedWithTheGamesClock) {
    using namespace std::chrono;
    // The stamp is written without separators, each part padded to two digits: 5:06:07 becomes
    // T050607Z.
    const engine::UtcTime pinned{sys_days{year{2031} / 7 / 4} + hours{5} + minutes{6} + seconds{7}};
    engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
        std::make_shared<engine::ManualWallClock>(pinned), engine::TimeZone::Utc()));
    peer::WriteBytes(PlayerPath(), {1, 2, 3});
    // The result is stored and asserted only after the clock is reset; an assertion here would
    // leave the test early, with the pinned clock still set for the tests after it.
    const bool loaded = GameUtility::LoadPlayerData().has_value();
    engine::LocalClock::SetCurrent(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"player.vostrel.unreadable-20310704T050607Z"});
}

// The stamp has a resolution of one second, so files set aside in quick succession ask for the
// same name. Each must get its own, not replace the one before.
TEST_F(PlayerFileTest, UnreadableFilesInTheSameSecondAreAllKept) {
    for (int i = 0; i < 3; ++i) {
        peer::WriteBytes(PlayerPath(), {static_cast<std::uint8_t>(i)});
        ASSERT_TRUE(GameUtility::LoadPlayerData().has_value());
    }
    // A load writes no player file, so all three names are kept copies.
    EXPECT_EQ(FileNames().size(), 3u);
}

}  // namespace
