#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"

// One ready-made skin of a gun: a texture for each part it covers.
struct DefaultSkinData {
    std::optional<engine::Sprite> skinIcon;
    // Saved and listed under this name; distinct from the gun's key name and from custom skin names.
    std::string skinName;
    // Object names of paintable parts of the gun's visual.
    std::vector<std::string> partName;
    // One texture per entry of partName, in the same order.
    std::vector<engine::TexturePtr> skinData;
    // Run time: the skin's name is in the gun's skin names.
    bool isUnlocked = false;
};
