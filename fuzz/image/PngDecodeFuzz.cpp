// Feeds arbitrary bytes to the PNG decoder and, read as text, to the Base64 decoder. Beyond not
// crashing, every accepted input must round-trip: a decoded picture re-encodes to the same pixels, and
// accepted Base64 text is exactly what the encoder writes for its bytes. Since nearly every mutation
// breaks a chunk checksum, each input is also decoded once more with its checksums repaired, so the
// fuzzer reaches the header, inflate and filter code behind them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"

namespace {

// Small enough that a hostile header cannot make a run slow or trip the fuzzer's memory limit.
engine::PngDecodeLimits FuzzLimits() {
    engine::PngDecodeLimits limits;
    limits.maxWidth = limits.maxHeight = 4096;
    limits.maxPixels = 1 << 22;
    limits.maxChunkBytes = 1 << 20;
    limits.maxChunkCacheBytes = 1 << 22;
    return limits;
}

void CheckPng(std::span<const std::uint8_t> bytes) {
    const auto decoded = engine::DecodePng(bytes, FuzzLimits());
    if (!decoded) return;
    const auto encoded = engine::EncodePng(*decoded, {1, engine::PngFilter::Adaptive});
    if (!encoded) __builtin_trap();
    const auto again = engine::DecodePng(*encoded, FuzzLimits());
    if (!again || !(*again == *decoded)) __builtin_trap();
}

// The same bytes with every chunk's checksum recomputed, as far as the chunk structure holds.
std::vector<std::uint8_t> WithCrcsRepaired(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    std::size_t at = 8;
    while (at + 12 <= out.size()) {
        const std::uint32_t length = std::uint32_t{out[at]} << 24 | std::uint32_t{out[at + 1]} << 16 |
                                     std::uint32_t{out[at + 2]} << 8 | out[at + 3];
        if (length > out.size() - at - 12) break;
        const uLong crc = crc32(0, out.data() + at + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) out[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckPng(bytes);
    CheckPng(WithCrcsRepaired(bytes));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = engine::Base64Decode(text)) {
        if (engine::Base64Encode(*decoded) != text) __builtin_trap();
        CheckPng(*decoded);
    }
    const auto back = engine::Base64Decode(engine::Base64Encode(bytes));
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) __builtin_trap();
    return 0;
}
