/*
 * Checks how the SDK loads and saves its settings and its player profile, using real files in the
 * fixture's data directory and JSON assets written by the tests. Missing and unreadable files are
 * kept apart: a missing one yields default values, an unreadable one yields nothing. The SDK
 * profile shares its path with the game's own player file, so the last test saves through both
 * sides and compares the bytes on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/GameUtility.h"
#include "foundation/PlayerFile.h"
#include "platform/files/Files.h"
#include "sdk/GameUtils.h"
#include "sdk/SdkFiles.h"
#include "sdk/VostrelClient.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using Vostrel::GameUtils;
using Vostrel::PlayerData;
using Vostrel::VostrelGameConfig;

class SdkFiles : public sdk_test::Sdk {
  protected:
    std::string SettingsPath() const { return data.File("settings.vostrel"); }
    std::string PlayerPath() const { return data.File("player.vostrel"); }
};

// No settings file is ever written here, so each load takes the path for defaults: first the
// built-in values, then those of a valid asset, then one with a wrong type. The last load returns
// the switch to false, so values from the earlier asset are not kept.
TEST_F(SdkFiles, WithoutAFileTheDefaultsTakeTheAssetsValues) {
    auto loaded = GameUtils::LoadSDKSettings();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->notificationTitle, "We miss you, hero");
    EXPECT_EQ(loaded->notificationDesc, "Come back and fight!!");
    EXPECT_FALSE(loaded->isInternetConnectionRequired);
    EXPECT_FALSE(log.Contains("Static config: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Saved file not found in " + SettingsPath() + " Generate Zero Data"));
    EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "the defaults are not written";

    resources.Write(
        "VostrelGameConfig.json",
        R"({"notificationTitle": "We miss you!", "notificationDesc": "Back!", "isInternetConnectionRequired": true})");
    loaded = GameUtils::LoadSDKSettings();
    EXPECT_EQ(loaded->notificationTitle, "We miss you!");
    EXPECT_TRUE(loaded->isInternetConnectionRequired);
    EXPECT_TRUE(log.Contains("Static config: True"));

    resources.Write("VostrelGameConfig.json", R"({"isInternetConnectionRequired": "yes"})");
    loaded = GameUtils::LoadSDKSettings();
    EXPECT_FALSE(loaded->isInternetConnectionRequired) << "an unreadable asset counts as none";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The resource VostrelGameConfig cannot be read"));
}

// Each broken asset must still give usable settings, and the warning has to name the exact
// problem. The second text is 15 bytes long, so the parser reports byte 16, just past its end.
// 1e999 is well-formed JSON but too large for a double.
TEST_F(SdkFiles, AnAssetThatCannotBeReadIsToldInASentence) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"SDKVersion": 1e999})", "it holds a number out of range"},
        {R"({"SDKVersion": )", "it is not valid JSON at byte 16"},
        {"[1]", "it is not an object"},
        {R"({"isInternetConnectionRequired": "yes"})", "isInternetConnectionRequired is not a switch"},
    };
    for (const auto& [text, problem] : cases) {
        resources.Write("VostrelGameConfig.json", text);
        // Cleared for each case, so a warning from an earlier text cannot satisfy the check.
        log.Clear();
        ASSERT_TRUE(GameUtils::LoadSDKSettings());
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning,
                         std::string("The resource VostrelGameConfig cannot be read (") + problem + ")"))
            << text;
    }
}

// Unlike a missing file, one that exists but cannot be read does not fall back to the defaults:
// the result is empty and a warning is logged. The caller therefore has to check it before use.
TEST_F(SdkFiles, TheSettingsFileIsReadAndAnUnreadableOneLoadsAsNothing) {
    VostrelGameConfig saved;
    saved.notificationTitle = "Saved title";
    saved.isInternetConnectionRequired = true;
    ASSERT_TRUE(GameUtils::SaveSDKSettings(saved));
    auto loaded = GameUtils::LoadSDKSettings();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->notificationTitle, "Saved title");
    EXPECT_EQ(loaded->notificationDesc, saved.notificationDesc);
    EXPECT_TRUE(loaded->isInternetConnectionRequired);
    EXPECT_TRUE(log.Contains("Saved file found in " + SettingsPath()));

    // The game's player record under the settings' name, an empty file and bytes of nothing in particular.
    const auto gameRecord = Ozmira::PlayerFile::Encode(UserData{});
    // The length 7 is passed explicitly because the bytes contain zeros; built from the bare
    // literal, the string would end at the first of them.
    for (const std::string& bytes : {std::string(gameRecord.begin(), gameRecord.end()), std::string(),
                                     std::string("\x00\x01\x00\x00\x00\xff\xff", 7)}) {
        ASSERT_TRUE(engine::WriteFileAtomically(SettingsPath(), bytes));
        log.Clear();
        EXPECT_FALSE(GameUtils::LoadSDKSettings());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be read"));
    }
}

// Both sides use the same file name, so the kind of record inside decides. While the game's record
// is there, the SDK neither loads nor overwrites it, and the bytes stay identical. Once the file
// is removed the SDK may create its own profile, and it may replace that one later.
TEST_F(SdkFiles, TheSdkProfileNeverReplacesTheGamesPlayerFile) {
    // Dereferenced unchecked because no file exists yet, and a missing profile loads as a fresh
    // one with default purchases.
    const PlayerData fresh = *GameUtils::LoadPlayerData();
    EXPECT_EQ(fresh._purchasedWalkingAnims, std::vector<std::int32_t>{1});
    EXPECT_EQ(fresh._purchasedRunningAnims, std::vector<std::int32_t>{2});
    EXPECT_EQ(fresh._purchasedCharacterSkin, std::vector<std::int32_t>{1207});
    EXPECT_EQ(fresh.ToString(), "player id: guest-01\nPlayer current skin ID: 1207");

    UserData progress;
    progress.playerGold = 1234;
    ASSERT_TRUE(Ozmira::GameUtility::SavePlayerData(progress));
    const auto before = engine::ReadWholeFile(PlayerPath(), 1 << 20).bytes;
    EXPECT_FALSE(GameUtils::LoadPlayerData()) << "the root is the game's UserData";
    EXPECT_FALSE(GameUtils::SavePlayerData(PlayerData{}));
    EXPECT_EQ(engine::ReadWholeFile(PlayerPath(), 1 << 20).bytes, before);
    EXPECT_EQ(Ozmira::GameUtility::LoadPlayerData()->playerGold, 1234);

    std::filesystem::remove(PlayerPath());
    PlayerData mine;
    mine._playerId = "player-7";
    mine._musicVolumeSettings = 0.25f;
    // The negative id checks that signed values survive saving and loading. The volume 0.25 has an
    // exact float form, so it can be compared without a tolerance.
    mine._purchasedCharacterSkin = {1207, 1300, -5};
    ASSERT_TRUE(GameUtils::SavePlayerData(mine));
    mine._currentCoin = 99;
    ASSERT_TRUE(GameUtils::SavePlayerData(mine)) << "its own profile is replaced";
    const auto back = GameUtils::LoadPlayerData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_playerId, "player-7");
    EXPECT_EQ(back->_currentCoin, 99);
    EXPECT_EQ(back->_musicVolumeSettings, 0.25f);
    EXPECT_EQ(back->_purchasedCharacterSkin, (std::vector<std::int32_t>{1207, 1300, -5}));
}

}  // namespace
