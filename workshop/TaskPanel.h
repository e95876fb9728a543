#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// One of the painting scene's three control panels, of which one is shown at a time.
class TaskPanel : public engine::Component {
  public:
    virtual void Open() { gameObject().SetActive(true); }
    virtual void Close() { gameObject().SetActive(false); }
};
