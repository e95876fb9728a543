/*
 * Pairs a colour texture with an optional depth buffer of one float per pixel, which shares the
 * colour buffer's index and bounds.
 */
#include "platform/image/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : color_(width, height) {
    if (depthBits > 0 && !color_.Empty()) {
        // Reports 32 whatever was asked for; the buffer is sized from the colour pixels because
        // the texture may have clamped the sides.
        depthBits_ = 32;
        depth_.assign(color_.Pixels().size(), 1.0f);
    }
}

float RenderTexture::GetDepth(int x, int y) const {
    if (depth_.empty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return 1.0f;
    return depth_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
                  static_cast<std::size_t>(x)];
}

void RenderTexture::SetDepth(int x, int y, float depth) {
    if (depth_.empty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    depth_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] =
        depth;
}

void RenderTexture::Clear(bool clearDepth, bool clearColor, Color background, float depth) {
    if (clearColor) color_.Fill(background);
    // Without a depth buffer the range is empty and this does nothing.
    if (clearDepth) std::fill(depth_.begin(), depth_.end(), depth);
}

}  // namespace engine
