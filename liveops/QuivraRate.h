#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"

// Spawns the rating popup's template on a canvas and opens it.
class QuivraRate : public engine::Component {
  public:
    engine::Template rateTemplate;  // its root carries a Quivra::Rate::RateManager
    engine::Handle<engine::GameObject> canvasTrans;

    void CallRatePopup();
};
