#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "sdk/PlayerData.h"
#include "sdk/VostrelGameConfig.h"

// The SDK's two files: MS-NRBF messages of the game's code library, as the game's player file is.
namespace Vostrel::SdkFiles {

inline constexpr std::string_view kSettingsClass = "Vostrel.VostrelGameConfig";
inline constexpr std::string_view kPlayerDataClass = "Vostrel.PlayerData";
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

std::vector<std::uint8_t> EncodeSettings(const VostrelGameConfig& config);
// Members found by name; a root of another class is an error.
engine::nrbf::Result<VostrelGameConfig> DecodeSettings(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data);
engine::nrbf::Result<PlayerData> DecodePlayerData(std::span<const std::uint8_t> bytes);

}  // namespace Vostrel::SdkFiles
