#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"

// Hides and shows the whole HUD; the HUD's objects stay active while hidden.
class HideMainUIButton : public engine::Component {
  public:
    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;
    engine::Handle<engine::ui::CanvasGroup> mainWindow;
    bool uiShow = true;

    void Switch();
    // Bound to the button: the click sound, then the other state.
    void OnClick();

  protected:
    void Start() override;
};
