/*
 * Stores the SDK's settings and player profile as files in the persistent data folder, and gives
 * the rest of the SDK its dialogs, store link, delayed calls and scale-in animation. Both loads
 * tell a missing file, which gives a default record, from one that cannot be read or decoded,
 * which gives nothing, so a caller has to check the optional. SdkFiles does the encoding and
 * decoding, with its size limit passed to each read. The delayed call and the animation are
 * coroutines, so what they use has to outlive their suspensions.
 */
#include "sdk/GameUtils.h"

#include <sys/stat.h>

#include "foundation/GameUtility.h"
#include "liveops/RateSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/files/Files.h"
#include "sdk/PrefsConfig.h"
#include "sdk/SdkFiles.h"
#include "sdk/VostrelManager.h"

namespace Vostrel {

namespace {

// The name has to bring its own leading slash, as the PrefsConfig file names do; otherwise it
// would run into the folder's last part.
std::string InDataFolder(const std::string& name) {
    // Plain concatenation, as the SDK names its files.
    return engine::Application::PersistentDataPath() + name;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Both parameters are taken by value: the coroutine's frame keeps them while it waits, long after
// the caller's own variables are gone.
engine::Routine Delayed(GameUtils::FunctionType function, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    // Calling an empty std::function would throw.
    if (function) function();
}

}  // namespace

std::optional<VostrelGameConfig> GameUtils::LoadSDKSettings() {
    const std::string path = InDataFolder(PrefsConfig::VOSTREL_SETTINGS);
    if (FileExists(path)) {
        engine::Log::Info("Saved file found in " + path);
        const auto file = engine::ReadWholeFile(path, SdkFiles::kMaxFileBytes);
        if (!file.ok()) {
            engine::Log::Warning("The SDK settings in " + path + " cannot be read (" + file.message + ")");
            // Nothing, not defaults: NotificationInitialize then keeps the reminder texts it
            // already has.
            return std::nullopt;
        }
        auto decoded = SdkFiles::DecodeSettings(file.bytes);
        if (!decoded) {
            engine::Log::Warning("The SDK settings in " + path + " cannot be read (" +
                                 decoded.error().message + ")");
            return std::nullopt;
        }
        return std::move(decoded.value());
    }
    engine::Log::Warning("Saved file not found in " + path + " Generate Zero Data");
    // Without the asset the record keeps its own defaults. Nothing is written here, so the next
    // load without a file comes this way again.
    VostrelGameConfig config;
    if (const auto asset = VostrelGameConfigSO::Load("VostrelGameConfig")) {
        config.notificationTitle = asset->notificationTitle;
        config.isInternetConnectionRequired = asset->isInternetConnectionRequired;
        config.notificationDesc = asset->notificationDesc;
        engine::Log::Info(std::string("Static config: ") +
                          (config.isInternetConnectionRequired ? "True" : "False"));
    }
    return config;
}

// Replaces whatever the settings file holds without looking at it, unlike SavePlayerData. A failed
// write is logged and returned as false.
bool GameUtils::SaveSDKSettings(const VostrelGameConfig& data) {
    const std::string path = InDataFolder(PrefsConfig::VOSTREL_SETTINGS);
    const VostrelGameConfig copy(data);
    const auto written = engine::WriteFileAtomically(path, SdkFiles::EncodeSettings(copy));
    if (!written) engine::Log::Error("Cannot save the SDK settings " + path + ": " + written.message);
    return written.ok;
}

std::optional<PlayerData> GameUtils::LoadPlayerData() {
    const std::string path = InDataFolder(PrefsConfig::PLAYER_DATA);
    if (!FileExists(path)) {
        engine::Log::Warning("Saved file not found in " + path + " Generate Zero Data");
        return PlayerData{};
    }
    engine::Log::Info("Saved file found in " + path);
    const auto file = engine::ReadWholeFile(path, SdkFiles::kMaxFileBytes);
    // Read and decode failures give the same empty result and, unlike in LoadSDKSettings, no
    // warning.
    if (!file.ok()) return std::nullopt;
    auto decoded = SdkFiles::DecodePlayerData(file.bytes);
    if (!decoded) return std::nullopt;
    return std::move(decoded.value());
}

bool GameUtils::SavePlayerData(const PlayerData& data) {
    const std::string path = InDataFolder(PrefsConfig::PLAYER_DATA);
    if (FileExists(path)) {
        const auto file = engine::ReadWholeFile(path, SdkFiles::kMaxFileBytes);
        // The decoded profile is thrown away; what counts is that decoding succeeds. A file that
        // cannot be read is refused as well, since its owner cannot be told. With no file at all
        // the check is skipped and the first save goes through.
        if (!file.ok() || !SdkFiles::DecodePlayerData(file.bytes)) {
            engine::Log::Error("Not saving the SDK profile: " + path + " holds another record");
            return false;
        }
    }
    const auto written = engine::WriteFileAtomically(path, SdkFiles::EncodePlayerData(data));
    if (!written) engine::Log::Error("Cannot save the SDK profile " + path + ": " + written.message);
    return written.ok;
}

void GameUtils::ShowDialog(PopupType type) {
    const engine::Template dialog = engine::Templates::Find("UIs/UICanvas");
    if (!dialog) {
        engine::Log::Error("The dialog template UIs/UICanvas is missing");
        return;
    }
    engine::GameObject* instance = dialog.Instantiate();
    if (!instance) return;
    // The controller's Start picks the panel from m_Type, so the type has to be set before Start
    // runs.
    if (auto* controller = instance->GetComponentInChildren<PopupController>(true)) controller->m_Type = type;
}

void GameUtils::OpenAppStoreGame(const std::string&) {
    engine::Application::OpenURL(RateSupport::MarketPage());
}

void GameUtils::ExcuteFunction(FunctionType function, float delayTime) {
    // The coroutine runs on the manager; without one the function is dropped with an error and
    // never called.
    const auto manager = VostrelManager::Instance;
    if (!manager) {
        engine::Log::Error("ExcuteFunction: no VostrelManager to run the call on");
        return;
    }
    manager->StartCoroutine(Delayed(std::move(function), delayTime));
}

engine::Routine GameUtils::ScaleInAnim(engine::GameObject& target) {
    const engine::Handle<engine::GameObject> object = target.handle();
    // Read before the scale is zeroed: this is both the loop's goal and the value restored at the
    // end.
    const engine::Vec3 scale = target.transform().localScale();
    target.transform().SetLocalScale({0, 0, 0});
    // The object may be destroyed while the routine waits, so the handle is tested again after
    // each frame. Lengths are compared, not axes: for a scale of (2, 1, 1), length about 2.45, the
    // even growth stops near 1.41 on each axis.
    while (object && object->transform().localScale().Magnitude() < scale.Magnitude()) {
        const float step = 5 * engine::Time::UnscaledDeltaTime();
        const engine::Vec3 now = object->transform().localScale();
        object->transform().SetLocalScale({now.x + step, now.y + step, now.z + step});
        co_await engine::WaitForEndOfFrame{};
    }
    // Sets the exact scale, which removes the last step's overshoot and restores uneven
    // proportions.
    if (object) object->transform().SetLocalScale(scale);
}

std::string GameUtils::GetRuntimeInternetStatus() {
    return Ozmira::GameUtility::GetRuntimeInternetStatus();
}

}  // namespace Vostrel
