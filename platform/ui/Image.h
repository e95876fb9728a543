#pragma once

#include <memory>

#include "platform/image/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

using SpritePtr = std::shared_ptr<const Sprite>;

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    // How a filled image shows its fill amount: a bar along an axis, or a sweep around a corner (90),
    // the middle of an edge (180) or the centre (360).
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
    // corner, 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right. Radial180 and Radial360: the
    // edge, 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    bool fillClockwise = true;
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
