#pragma once

#include "platform/engine/Component.h"
#include "sdk/PopupController.h"

namespace Vostrel {

// One panel of the dialog template.
class VostrelPopup : public engine::Component {
  public:
    PopupType type = PopupType::SIMPLE;
    bool isCloseable = true;
};

}  // namespace Vostrel
