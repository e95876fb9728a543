#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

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
    bool m_Value = false;
};

// The sound-effects switch of the sound service; it shows the player record's switch when enabled.
class SettingSoundButton : public SettingWindowButton {
  public:
    bool Value() const override { return m_Value; }
    void SetValue(bool value) override;

  protected:
    void OnEnable() override;
};

// The vibration switch of the sound service; it shows the player record's switch when enabled.
class SettingVibrationButton : public SettingWindowButton {
  public:
    bool Value() const override { return m_Value; }
    void SetValue(bool value) override;

  protected:
    void OnEnable() override;
};
