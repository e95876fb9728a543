#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UserData.h"
#include "platform/nrbf/Graph.h"

// The player file's format: one MS-NRBF message whose root is the class "UserData".
namespace Ozmira::PlayerFile {

inline constexpr std::string_view kFileName = "/player.vostrel";
// The game's code library as the library record names it.
inline constexpr std::string_view kLibraryName =
    "GunSim, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "UserData";
// Far above any real record; a larger file is treated as damaged rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The persistent data folder followed by kFileName.
std::string Path();

std::vector<std::uint8_t> Encode(const UserData& data);
// Members are found by name, in any order, and the library name is not checked. A root of another
// class, a missing member or a member of another type is an error. A null text reads as null (and is
// written back as null); a null dictionary reads as empty.
engine::nrbf::Result<UserData> Decode(std::span<const std::uint8_t> bytes);

}  // namespace Ozmira::PlayerFile
