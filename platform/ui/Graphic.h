#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Anything drawn on a canvas: it has a colour and can be the target of the pointer.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

  private:
    Color color_ = Color::White();
    detail::UiTag uiTag_{this, detail::UiKind::Graphic};
};

}  // namespace engine::ui
