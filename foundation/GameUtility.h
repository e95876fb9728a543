#pragma once

#include <optional>

#include "foundation/UserData.h"

namespace Ozmira {

class GameUtility {
  public:
    // Replaces the player file (persistent data folder + "/player.vostrel") atomically with data.
    // A failure is logged and leaves the previous file as it was; returns whether the file was written.
    static bool SavePlayerData(const UserData& data);
    // The record of the player file; a new record when there is none. A file that cannot be read as
    // a record is moved aside under a new name and a new record is returned, so start-up carries on.
    static std::optional<UserData> LoadPlayerData();
};

}  // namespace Ozmira
