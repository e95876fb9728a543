#pragma once

#include "platform/engine/Component.h"

// Initialises the social network's SDK when it wakes and reports an app activation to it.
class FacebookManager : public engine::Component {
  public:
    void InitCallback();
    // The SDK covers the game (false) or gives it back (true): the game's time stops meanwhile.
    void OnHideGame(bool isGameShown);

  protected:
    void Awake() override;
};
