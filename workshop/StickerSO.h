#pragma once

#include <optional>
#include <string>

#include "platform/image/Sprite.h"
#include "workshop/GameResourceType.h"

// One sticker: its picture, shown on its button and stamped by the decal tool, plus its unlock state.
// The unlock is stored as for colours (PaintingColorSO), under the same prefix.
class StickerSO {
  public:
    StickerSO() = default;
    StickerSO(const StickerSO&) = delete;
    StickerSO& operator=(const StickerSO&) = delete;

    // The asset's object name.
    std::string name;

    std::optional<engine::Sprite> icon;
    std::string stickerName;  // display name
    bool defaultUnlock = false;
    GameResourceType unlockBy = GameResourceType::Ads;
    // Run time: usable without an ad.
    bool isUnlock = false;
    std::string UnlockSaveKey = "UnlockSaveKey";

    // isUnlock from defaultUnlock, else from the stored flag (absent: locked).
    void Initialize();
    // After a rewarded ad: unlocks and stores the flag; nothing when already unlocked.
    void UnlockSticker();

    std::string SaveKey() const { return UnlockSaveKey + name; }
};
