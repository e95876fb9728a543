#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"

namespace engine {

// A rectangle of a shared texture with a pivot, as UI images show it. The sprite keeps its texture
// alive; destroying a sprite never touches the texture's other owners.
class Sprite {
  public:
    // rect in pixels of the texture; pivot normalised to the rectangle, (0.5, 0.5) is its centre.
    // None without a texture or when the rectangle is empty or leaves the texture.
    static std::optional<Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect, Vec2 pivot);

    const std::shared_ptr<const Texture2D>& Texture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vec2 NormalizedPivot() const { return pivot_; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vec2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }

  private:
    Sprite(std::shared_ptr<const Texture2D> texture, Rect rect, Vec2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<const Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_;
};

inline std::optional<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect, Vec2 pivot) {
    if (!texture) return std::nullopt;
    // Written as negated "inside" tests so NaN fields fail them too.
    const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.x + rect.width <= static_cast<float>(texture->Width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->Height());
    if (!inside) return std::nullopt;
    return Sprite(std::move(texture), rect, pivot);
}

}  // namespace engine
