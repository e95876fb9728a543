#pragma once

#include "platform/engine/Component.h"

// The skin scene's window: it starts the banner and takes the player back to painting.
class SkinSceneMainWindow : public engine::Component {
  public:
    void BackBtnClick();

  protected:
    void Start() override;
};
