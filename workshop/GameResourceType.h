#pragma once

#include <cstdint>

// The kinds of price a colour or sticker can carry. Every unlock in the game goes through a rewarded ad,
// so nothing reads the value.
enum class GameResourceType : std::int32_t { Gold = 0, Gem = 1, Ads = 2, GameId = 3 };
