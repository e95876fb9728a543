#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

// Covers the game while the device is offline (when the remote switch offline_play_on_off allows it),
// taking the medium rectangle down with it; when either network returns it goes, starts the mediation
// SDK if it has not started, and brings the medium rectangle back only if it was showing. Its OK button
// opens the phone's Wi-Fi settings.
class PanelNoInternet : public engine::Component {
  public:
    static constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

    engine::Handle<engine::GameObject> _content;
    engine::Handle<engine::ui::Button> _btnOk;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();
    bool IsShow() const { return _isShow; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool _isShow = false;
    bool _isShowMREC = false;
};
