#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// A five-star rating panel with star filling, a rate button, later / never / no-thanks / feedback
// buttons and a feedback step; five stars lead to the in-app review. Its flags are booleans.
class PanelRating : public engine::Component {
  public:
    static constexpr const char* kIsCallShowRate = "PanelRating_IsCallShowRate";
    static constexpr const char* kIsRated = "PanelRating_IsRated";
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    bool IsRated() const;
    void SetIsRated(bool value);

    bool _isForceRateWhenSelect5Star = true;
    engine::Handle<engine::GameObject> _step1;
    engine::Handle<engine::GameObject> _step2;
    std::vector<engine::Handle<engine::ui::Button>> _btnArray;  // star 0 (one star) to 4
    engine::ui::SpritePtr _goldStar;
    engine::ui::SpritePtr _silverStar;
    engine::Handle<engine::ui::Button> _btnRate;
    engine::Handle<engine::ui::Button> _btnLater;
    engine::Handle<engine::ui::Button> _btnNever;
    engine::Handle<engine::ui::Button> _btnNoThanks;
    engine::Handle<engine::ui::Button> _btnGiveFeedback;
    int _rateCount = 0;

    bool ShowIfSatisfiedCondition(int level, bool isShowImmediate);
    bool ShowIfSatisfiedCondition(bool isShowImmediate);
    void Show();
    void Hide();
    void OnChooseStar(int star);
    void RateForUs(int rateCount);

  protected:
    void Awake() override;

  private:
    engine::Routine I_Choose();
    engine::Routine I_Rate(int rateCount);
    void SetStar(size_t index, const engine::ui::SpritePtr& sprite);
    void SetAllStars(const engine::ui::SpritePtr& sprite);
};
