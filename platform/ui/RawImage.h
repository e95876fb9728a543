#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// Shows a whole texture (a camera feed, a render target) without a sprite.
class RawImage : public Graphic {
  public:
    const std::shared_ptr<const Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture2D> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in texture coordinates.
    Rect uvRect{0, 0, 1, 1};

  private:
    std::shared_ptr<const Texture2D> texture_;
};

}  // namespace engine::ui
