#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image/PixelAllocator.h"
#include "platform/image/PixelTypes.h"

namespace engine {

// A CPU RGBA8 image. Pixel (0, 0) is the lower-left corner and rows are stored bottom row first, so
// Pixels()[y * Width() + x] is the pixel at (x, y).
//
// A texture is a plain value: copying copies the pixels, moving is cheap. Where several owners see one
// image (materials, sprites, a paintable part), they hold a TexturePtr; this keeps the pixel code free
// of ownership concerns and makes every sharing point visible in the owner's type.
class Texture2D {
  public:
    // Sides beyond this are clamped; 16384 x 16384 x 4 bytes is already 1 GiB.
    static constexpr int kMaxSide = 16384;

    Texture2D() = default;
    // Negative sides give an empty texture. New pixels are transparent black unless a fill is given.
    Texture2D(int width, int height, Color32 fill = {});

    // The texture's object name, as lists of textures show it; not part of the picture, so it takes no
    // part in comparisons.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    RectInt Bounds() const { return {0, 0, width_, height_}; }

    // Reads clamp the coordinates to the edge (an empty texture reads transparent black); writes outside
    // the texture are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::FromColor(c)); }
    // Bilinear sample at texture coordinates (0, 0) lower-left to (1, 1) upper-right, clamped.
    Color GetPixelBilinear(float u, float v) const;

    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }
    // One row, 0 <= y < Height().
    std::span<Color32> Row(int y) { return std::span(pixels_).subspan(RowStart(y), width_); }
    std::span<const Color32> Row(int y) const { return std::span(pixels_).subspan(RowStart(y), width_); }
    // The same memory as bytes, R, G, B, A per pixel.
    std::span<std::uint8_t> Bytes() { return {reinterpret_cast<std::uint8_t*>(pixels_.data()), ByteSize()}; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(pixels_.data()), ByteSize()};
    }
    std::size_t ByteSize() const { return pixels_.size() * sizeof(Color32); }

    void Fill(Color32 c);
    void Fill(Color c) { Fill(Color32::FromColor(c)); }
    // Fills the part of the rectangle inside the texture.
    void Fill(RectInt rect, Color32 c);

    // New size, every pixel set to the fill; the old content is dropped.
    void Reinitialize(int width, int height, Color32 fill = {});

    // The part of the rectangle inside the texture, as a new texture.
    Texture2D Copy(RectInt rect) const;

    // Unscaled copy of a rectangle of the source to (destX, destY) here, clipped to both textures.
    // Returns false when any of the rectangle fell outside either texture.
    bool ReadPixels(const Texture2D& source, RectInt sourceRect, int destX, int destY);

    // Scaled copy of the whole source into the rectangle here (the part inside this texture).
    // Bilinear samples at pixel centres, so equal sizes copy exactly and halving averages 2x2 blocks.
    void Blit(const Texture2D& source, RectInt destRect, FilterMode filter = FilterMode::Bilinear);

    // A scaled copy of the whole texture.
    Texture2D Resized(int width, int height, FilterMode filter = FilterMode::Bilinear) const;

    // The same size and pixels.
    bool operator==(const Texture2D& other) const;

  private:
    std::size_t RowStart(int y) const {
        assert(y >= 0 && y < height_);
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32, PixelAllocator<Color32>> pixels_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
