#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "workshop/GameResourceType.h"

// One paint colour: authored data plus its unlock state. The unlock is remembered in the save store as
// true under UnlockSaveKey followed by the asset's object name; stickers use the same prefix, so a colour
// and a sticker of one name share a flag.
class PaintingColorSO {
  public:
    PaintingColorSO() = default;
    PaintingColorSO(const PaintingColorSO&) = delete;
    PaintingColorSO& operator=(const PaintingColorSO&) = delete;

    // The asset's object name.
    std::string name;

    engine::Color color;
    bool defaultUnlock = false;
    GameResourceType unlockBy = GameResourceType::Ads;
    // Run time: usable without an ad.
    bool isUnlock = false;
    std::string UnlockSaveKey = "UnlockSaveKey";

    // isUnlock from defaultUnlock, else from the stored flag (absent: locked).
    void Initialize();
    // After a rewarded ad: unlocks and stores the flag; nothing when already unlocked.
    void UnlockColor();

    std::string SaveKey() const { return UnlockSaveKey + name; }
};
