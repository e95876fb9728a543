#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/image/Sprite.h"

namespace engine {

// A sprite placed in the scene, tinted by its colour: the 2D counterpart of a mesh renderer, for
// flat effects. Camera snapshots draw meshes only, so a sprite is seen through its colour and sprite.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

  protected:
    std::shared_ptr<Component> Clone() const override { return std::make_shared<SpriteRenderer>(*this); }

  private:
    Color color_ = Color::White();
};

}  // namespace engine
