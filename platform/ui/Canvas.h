#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// The root of a UI tree; a root canvas covers the screen. Higher sorting orders draw, and are hit,
// first. A canvas inside another one draws with its parent's order unless it overrides the sorting.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // No canvas above it.
    bool isRootCanvas() const;

  private:
    detail::UiTag uiTag_{this, detail::UiKind::Canvas};
};

}  // namespace engine::ui
