#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vostrel {

// The SDK's generic player profile; this game never loads or saves it.
struct PlayerData {
    std::string _playerId = "guest-01";
    std::int32_t _currentSkinId = 1207;
    std::int32_t _currentWalkingId = 1;
    std::int32_t _currentRunningId = 2;
    std::int32_t _currentCoin = 0;
    std::int32_t _currentDiamond = 0;
    std::string userName;
    bool isGuest = true;
    float _musicVolumeSettings = 1;
    float _soundFXVolumeSettings = 1;
    std::int32_t _qualitySettingsIndex = 2;
    std::int32_t _joystickSettings = 1;
    bool _isNotificationOn = true;
    bool _isLiked = false;
    bool _isRated = false;
    std::int32_t _highTravel = 0;
    std::int32_t _hightCoinEarned = 0;
    std::int32_t _highDiamondEarned = 0;
    std::vector<std::int32_t> _purchasedWalkingAnims{1};
    std::vector<std::int32_t> _purchasedRunningAnims{2};
    std::vector<std::int32_t> _purchasedCharacterSkin{1207};

    // "player id: " + id, a line break, "Player current skin ID: " + skin.
    std::string ToString() const;
};

}  // namespace Vostrel
