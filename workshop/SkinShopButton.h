#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// A button of a skin shop, one per default skin of the gun on show.
class SkinShopButton : public engine::Component {
  public:
    // Raised after any button applied its default skin to the gun's visual; lives for the whole run.
    static inline engine::Event<> OnSelectSkin;
};
