#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiTag.h"

namespace engine::ui {

// The root of a UI tree; a root canvas covers the screen. Higher sorting orders draw, and are hit,
// first. A canvas inside another one draws with its parent's order unless it overrides the sorting.
class Canvas : public Component {
  public:
    // Where a root canvas draws: over everything the cameras drew, or in the main camera's picture
    // behind the scene's objects (a backdrop such as the camera feed). Hit tests treat both alike.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // No canvas above it.
    bool isRootCanvas() const;

  private:
    detail::UiTag uiTag_{this, detail::UiKind::Canvas};
};

}  // namespace engine::ui
