#pragma once

#include "ads/NativeAdsUI.h"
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
    // The popup goes with its scene, and its block with it.
    void OnDestroy() override { LiftNativeBlock(); }
    void RunNextAction() const {
        if (nextAction) nextAction();
    }
    // Saves the paint as a skin; when the save is refused the player stays with the paint: the popup
    // closes without its action and the not-saved notice shows. False then.
    bool SaveOrStay();
    void LiftNativeBlock() { nativeBlock_.Set(false); }

  private:
    NativeAdsBlock nativeBlock_;
};
