#pragma once

#include "ads/NativeAdsUI.h"
#include "platform/engine/Handle.h"
#include "ui/PopupScale.h"
#include "ui/UIHandler.h"

// The settings window: its panel grows in as it opens, and native-ad clicks are blocked while it is
// up (from one frame after it opens until its close button is clicked).
class SettingUIHandler : public UIHandler {
  public:
    engine::Handle<PopupScale> popupScale;

    // The panel shrinks while the window fades out.
    void TurnOff() override;
    // Bound to the close button.
    void CloseBtnClick();

    // Whether this window has native-ad clicks blocked now.
    bool BlocksNative() const { return nativeBlock_.Placed(); }

  protected:
    engine::Routine OnTurnOn(Value value) override;

  private:
    NativeAdsBlock nativeBlock_;
};
