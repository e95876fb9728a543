/*
 * Polls reachability on every update and acts only when the panel's own state has to change.
 * OnShow records in _isShowMREC whether it took the medium rectangle down, and OnHide reads that
 * to decide on bringing it back. The OK button works apart from this, through the Android
 * activity.
 */
#include "ui/PanelNoInternet.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/AdsRemote.h"
#include "foundation/ButtonClick.h"
#include "platform/android/ActivityBridge.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void PanelNoInternet::Awake() {
    if (_btnOk)
        ButtonClick::AddListener(*_btnOk, [self = HandleAs<PanelNoInternet>()] {
            if (self) self->OnBtnOkClicked();
        });
}

void PanelNoInternet::Update() {
    const bool online = engine::Network::IsReachable();
    if (!_isShow) {
        // The switch is read only while the device is offline.
        if (!online && AdsRemote::Bool(EnumRemoteVarible::offline_play_on_off, false)) OnShow();
    } else if (online) {
        // Once shown, the panel waits for the network alone; turning the remote switch off
        // meanwhile does not hide it.
        OnHide();
    }
}

void PanelNoInternet::OnShow() {
    if (_content) _content->SetActive(true);
    _isShow = true;
    const auto ads = AdsManager::Instance;
    _isShowMREC = ads && ads->IsMrecShow;
    // _isShowMREC can be true only if ads was found just above, so no second null test is needed.
    if (_isShowMREC) ads->HideMRec();
}

void PanelNoInternet::OnHide() {
    _isShow = false;
    if (_content) _content->SetActive(false);
    const auto ads = AdsManager::Instance;
    if (!ads) return;
    ads->TryToReInit();
    if (_isShowMREC) ads->ShowMRec();
}

void PanelNoInternet::OnBtnOkClicked() {
    try {
        // The bridge's objects are released when they leave this scope, thrown or not.
        const engine::android::Activity activity = engine::android::Activity::Current();
        const engine::android::Intent intent(kWifiSettingsAction);
        activity.StartActivity(intent);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception: ") + e.what());
    }
}
