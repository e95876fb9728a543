#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The loading scene's birth-year popup: the player steps a year, may tick the agreement and confirms;
// left alone it counts down on the loading scene's status line and closes itself. Either way the
// loading flow goes on. The year and the toggle are only shown: nothing stores or reads them.
class UIPopupAgeSelect : public engine::Component {
  public:
    // Stepping up stops here.
    static constexpr int kLatestYear = 2014;
    // Where the publisher's privacy page lives below its site (setting "publisher.site").
    static constexpr const char* kPrivacyPath = "/privacy";

    engine::Handle<engine::ui::Text> _tmpCurrentYear;
    engine::Handle<engine::ui::Text> _tmpNextYear;
    engine::Handle<engine::ui::Text> _tmpPrevYear;
    engine::Handle<engine::GameObject> _btnContainer;
    engine::Handle<engine::ui::Toggle> _toggleAgree;  // its value is not read
    int _currentYear = 2008;

    void Next_OnClick();
    void Prev_OnClick();
    void ToggleAgree_OnClick();
    void Confirm_OnClick();
    void Privacy_OnClick();

  protected:
    void Start() override;

  private:
    void UpdateTextYear();
    // Any input starts the countdown again, with the buttons revealed at its end.
    void InteractWithUI();
    engine::Routine IE_FirstWait();
    engine::Routine IE_WaitToAutoClose(bool isInteractUI);
};
