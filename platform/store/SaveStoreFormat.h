#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How values of the save store are laid out in its table; shared by the store and its inspection.
namespace engine::store_detail {

// The type column holds one of these names; the value column the value as noted.
inline constexpr std::string_view kTypeBool = "bool";              // INTEGER 0 or 1
inline constexpr std::string_view kTypeInt = "int";                // INTEGER in 32-bit range
inline constexpr std::string_view kTypeLong = "long";              // INTEGER
inline constexpr std::string_view kTypeDouble = "double";          // REAL
inline constexpr std::string_view kTypeDateTime = "datetime";      // INTEGER ticks since the local epoch
inline constexpr std::string_view kTypeString = "string";          // TEXT
inline constexpr std::string_view kTypeStringList = "stringlist";  // BLOB, see EncodeStringList

// Count, then each item's length and bytes; all numbers 32-bit little-endian.
std::vector<std::uint8_t> EncodeStringList(const std::vector<std::string>& items);
// Empty when the bytes are not exactly such a list.
std::optional<std::vector<std::string>> DecodeStringList(std::span<const std::uint8_t> bytes);

}  // namespace engine::store_detail
