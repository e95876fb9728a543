#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Extensions.h"
#include "platform/engine/Routine.h"
#include "sdk/PlayerData.h"
#include "sdk/PopupController.h"
#include "sdk/VostrelGameConfig.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Vostrel {

// The SDK's utilities, all class-wide: its files, dialogs, store link and small helpers.
class GameUtils {
  public:
    using FunctionType = std::function<void()>;

    static inline VostrelGameConfig staticVostrelGameConfig;
    static inline PopupType m_PopupType = PopupType::SIMPLE;

    // ---- files -------------------------------------------------------------------------------------

    // The settings file's record; without a file, the defaults with the resource asset's values. A file
    // of another record or one that cannot be read loads as nothing, with a warning.
    static std::optional<VostrelGameConfig> LoadSDKSettings();
    static bool SaveSDKSettings(const VostrelGameConfig& data);
    // A new profile when there is no file; nothing when the file holds another record (the game's
    // player file has the same name).
    static std::optional<PlayerData> LoadPlayerData();
    // Refuses to replace a file that is not an SDK profile: that is the game's player file, and
    // replacing it would lose the player's progress. Returns whether the file was written.
    static bool SavePlayerData(const PlayerData& data);

    // ---- dialogs and links -------------------------------------------------------------------------

    // A new instance of the dialog template "UIs/UICanvas" showing the panel of that type.
    static void ShowDialog(PopupType type);
    // The app's store page; the argument is not read.
    static void OpenAppStoreGame(const std::string& gameId);

    // ---- small helpers -----------------------------------------------------------------------------

    // Runs `function` after `delayTime` seconds of game time, on the SDK manager (which must exist).
    static void ExcuteFunction(FunctionType function, float delayTime);
    // Setting it runs the function on a later frame.
    static void set_excuteFunction(FunctionType function) { ExcuteFunction(std::move(function), 0); }
    // Grows the object from nothing to its scale, 5 per second of unscaled time on each axis.
    static engine::Routine ScaleInAnim(engine::GameObject& target);
    static void ScaleIn(engine::GameObject&) {}
    static void RequestPermission(engine::Component&) {}
    static std::string GetRuntimeInternetStatus();

    // The game's own utilities do the same for the SDK.
    template <class T>
    static std::vector<T> AddItemToArray(const std::vector<T>& array, T item) {
        return Ozmira::Extensions::AddItemToArray<T>(array, std::move(item));
    }
    template <class T>
    static std::vector<T> Reverse(const std::vector<T>& array) {
        return Ozmira::Extensions::Reverse<T>(array);
    }
    // The value named by the text, whatever its letter case; none for an unknown name.
    template <class T>
    static std::optional<T> ToEnum(std::string_view text) {
        return Ozmira::Extensions::ToEnum<T>(text, EnumNames(T{}));
    }
};

}  // namespace Vostrel
