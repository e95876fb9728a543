/*
 * Packs a list of strings into one byte block for a BLOB column and unpacks it again. Lengths are
 * stored in front of the bytes, so items may be empty or contain zero bytes. The decoder takes
 * fields off the front of a shrinking span and accepts a block only if it is used up exactly.
 */
#include "platform/store/SaveStoreFormat.h"

#include <limits>

namespace engine::store_detail {

namespace {

// Lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Moves in past the number only on success. The bytes are widened before the shift because in[3]
// << 24 as a signed int could overflow.
bool GetU32(std::span<const std::uint8_t>& in, std::uint32_t& v) {
    if (in.size() < 4) return false;
    v = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
        static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    in = in.subspan(4);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeStringList(const std::vector<std::string>& items) {
    // The exact final size, so out is allocated once: for "ab" and "" it is 4 + (4 + 2) + (4 + 0)
    // = 14 bytes.
    std::size_t size = 4;
    for (const auto& item : items) size += 4 + item.size();
    std::vector<std::uint8_t> out;
    out.reserve(size);
    PutU32(out, static_cast<std::uint32_t>(items.size()));
    for (const auto& item : items) {
        PutU32(out, static_cast<std::uint32_t>(item.size()));
        out.insert(out.end(), item.begin(), item.end());
    }
    return out;
}

std::optional<std::vector<std::string>> DecodeStringList(std::span<const std::uint8_t> bytes) {
    std::uint32_t count = 0;
    if (!GetU32(bytes, count)) return std::nullopt;
    // Each item takes at least its 4-byte length, so a damaged count cannot make us reserve much.
    if (count > bytes.size() / 4) return std::nullopt;
    std::vector<std::string> items;
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        // GetU32 has already taken the length off bytes, so length is compared with what follows
        // it.
        if (!GetU32(bytes, length) || length > bytes.size()) return std::nullopt;
        items.emplace_back(reinterpret_cast<const char*>(bytes.data()), length);
        bytes = bytes.subspan(length);
    }
    // Bytes left over after the last item mean the block is not a list written by
    // EncodeStringList.
    if (!bytes.empty()) return std::nullopt;
    return items;
}

}  // namespace engine::store_detail
