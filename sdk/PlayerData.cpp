/*
 * Formats the player id and current skin as two text lines.
 */
#include "sdk/PlayerData.h"

namespace Vostrel {

std::string PlayerData::ToString() const {
    return "player id: " + _playerId + "\nPlayer current skin ID: " + std::to_string(_currentSkinId);
}

}  // namespace Vostrel
