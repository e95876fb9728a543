#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Fades and gates a UI subtree: its alpha multiplies with the groups above it.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enclosing group turns interaction off.
    static bool AllowsInteraction(const GameObject& object);

  private:
    float alpha_ = 1;
    detail::UiTag uiTag_{this, detail::UiKind::CanvasGroup};
};

}  // namespace engine::ui
