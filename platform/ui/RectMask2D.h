#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// Clips what lies under it to its own rectangle: outside it, nothing below is drawn or hit.
class RectMask2D : public Component {
  private:
    detail::UiTag uiTag_{this, detail::UiKind::RectMask2D};
};

}  // namespace engine::ui
