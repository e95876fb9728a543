#pragma once

#include <memory>

#include "platform/image/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

using SpritePtr = std::shared_ptr<const Sprite>;

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    // None draws the image's colour alone.
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // Sizes the rectangle to the sprite's pixels; nothing without a sprite.
    void SetNativeSize();

  private:
    float fillAmount_ = 1;
    SpritePtr sprite_;
};

}  // namespace engine::ui
