#pragma once

#include "platform/engine/Routine.h"
#include "ui/UIHandler.h"

// What the two save warnings share: opened with the leave action to run after the player's choice,
// they block the clicks of native-ad views under them, and take the action one frame after opening.
class SaveWarningPopup : public UIHandler {
  public:
    // The pending leave action; empty until a frame after the popup is turned on.
    Value nextAction;

  protected:
    engine::Routine OnTurnOn(Value value) override;
    void RunNextAction() const {
        if (nextAction) nextAction();
    }
};
