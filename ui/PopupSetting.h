#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace Game {

// The privacy-options button of a settings popup: shown only where the consent service requires a
// way back to the consent choices, and it opens the service's privacy-options form.
class PopupSetting : public engine::Component {
  public:
    engine::Handle<engine::ui::Button> _privacyButton;

    // The privacy button's click listener: shows the form; once it is dismissed (with or without an
    // error) the button stays clickable only while privacy options are still required.
    void ShowPrivacyOptionsForm();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Event<>::Id listener_ = 0;
};

}  // namespace Game
