#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/SettingUIHandler.h"

// Opens the settings window.
class SettingButton : public engine::Component {
  public:
    engine::Handle<SettingUIHandler> settingUIHandler;

    // Bound to the button: the window opens, then the click sound.
    void OnClick();
};
