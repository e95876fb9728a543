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

    // The product of this and every enclosing group's alpha.
    static float EffectiveAlpha(const GameObject& object);
    // False when an enclosing group turns interaction or raycasts off.
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

  private:
    float alpha_ = 1;
    detail::UiTag uiTag_{this, detail::UiKind::CanvasGroup};
};

}  // namespace engine::ui
