#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Anything drawn on a canvas: it has a colour and can be the target of the pointer.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    // The material it draws with; none set means the shared default UI material.
    MaterialPtr material() const;
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    // What the canvas renders it with: its material, or under masks (Mask) a new copy of it that
    // draws only where every mask above it has written the stencil.
    virtual MaterialPtr materialForRendering() const;

  private:
    Color color_ = Color::White();
    MaterialPtr material_;
    detail::UiTag uiTag_{this, detail::UiKind::Graphic};
};

}  // namespace engine::ui
