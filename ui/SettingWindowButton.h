#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

struct UserData;

// An on/off button of the settings window: its image shows the stored value.
class SettingWindowButton : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> state;
    engine::ui::SpritePtr onIcon;
    engine::ui::SpritePtr offIcon;

    virtual bool Value() const { return m_Value; }
    virtual void SetValue(bool value);

    // Bound to the button: flips the value, then the click sound.
    void OnClick();
    void SetVisual();

  protected:
    // The player record the switches are read from; none before it is loaded.
    static const UserData* PlayerRecord();

    bool m_Value = false;
};
