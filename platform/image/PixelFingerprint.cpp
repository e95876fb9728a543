#include "platform/image/PixelFingerprint.h"

#include <xxhash.h>

namespace engine {

PixelFingerprint FingerprintOf(const Texture2D& picture) {
    // The sides go in as the seed, so that one run of pixels cut into rows two ways hashes apart.
    const std::uint64_t sides = std::uint64_t{static_cast<std::uint32_t>(picture.Width())} << 32 |
                                static_cast<std::uint32_t>(picture.Height());
    const XXH128_hash_t hash = XXH3_128bits_withSeed(picture.Bytes().data(), picture.ByteSize(), sides);
    return {hash.low64, hash.high64};
}

}  // namespace engine
