#pragma once

#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"

namespace engine {

// A render target: an RGBA8 colour buffer and, unless created without one, a float depth buffer laid out
// like the colour pixels (bottom row first). Depth 1 is the far plane, which is what a clear writes.
class RenderTexture {
  public:
    RenderTexture() = default;
    // depthBits 0 means no depth buffer; any other value gets 32-bit float depth.
    RenderTexture(int width, int height, int depthBits = 24);

    int Width() const { return color_.Width(); }
    int Height() const { return color_.Height(); }
    int DepthBits() const { return depthBits_; }
    bool HasDepth() const { return !depth_.empty(); }

    Texture2D& ColorBuffer() { return color_; }
    const Texture2D& ColorBuffer() const { return color_; }
    std::span<float> DepthBuffer() { return depth_; }
    std::span<const float> DepthBuffer() const { return depth_; }

    // Far plane outside the target or without a depth buffer; writes there are ignored.
    float GetDepth(int x, int y) const;
    void SetDepth(int x, int y, float depth);

    void Clear(bool clearDepth, bool clearColor, Color background, float depth = 1.0f);

  private:
    Texture2D color_;
    int depthBits_ = 0;
    std::vector<float, PixelAllocator<float>> depth_;
};

}  // namespace engine
