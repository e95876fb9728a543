#pragma once

#include <limits>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The loading scene: it loads the gun list in the background with its activation held, shows scripted
// status texts and bar runs while the ad services come up on their own objects, waits for the mediation
// SDK, shows one interstitial of the second network and one app-open ad, and then lets the gun list in.
class MenuController : public engine::Component {
  public:
    static inline engine::Handle<MenuController> I;

    // How long the flow waits for the mediation SDK before it goes on without it: the start-up
    // sequence's own bound for the same wait. Offline the SDK never starts.
    static constexpr float kSdkWaitSeconds = 5;

    engine::Handle<engine::ui::Text> _tmpTopBar;
    engine::Handle<engine::ui::Text> _tmpTitleLoading;
    engine::Handle<engine::ui::Text> _tmpDesLoading;
    engine::Handle<engine::ui::Image> _imgLoadingFill;
    engine::Handle<engine::GameObject> _popupAgeSelect;
    engine::Handle<engine::GameObject> _popupLoading;
    float _timeStartCheckMRec = std::numeric_limits<float>::infinity();  // not read by the game
    std::shared_ptr<engine::AsyncOperation> operation;

    // The age gate has been confirmed or has closed itself.
    void ClosePopupSelectAge();
    void SetTextTopBar(std::string text);

    engine::Routine IE_LoadingPreSelectAge();
    // Offered; no flow starts it.
    engine::Routine IE_ShowPopupSelectAge();
    engine::Routine IE_LoadingAfterSelectAge();
    engine::Routine IE_LoadingAfterShowInters();

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The gate's close and the end of the pre-select texts both hand over to the after-select flow;
    // the first one does, and the second finds it on its way.
    void StartAfterSelect();
    void SetTexts(const char* status, const char* title, const char* tip);
    // Empties the bar and fills it over `seconds`, without waiting for it.
    void BarRun(float seconds);

    engine::RoutineHandle preSelect_;
    bool afterSelectStarted_ = false;
};
