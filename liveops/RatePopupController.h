#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// A rating popup that counts refusals: the first (later, or fewer than four stars) is remembered under
// `disadvantageKey`, the second stores "NeverRate"; four or five stars store "IsRated" and ask for the
// review. Every button ends the popup by destroying it. Its flags are booleans.
class RatePopupController : public engine::Component {
  public:
    int MINIMUM_RATE_SUBMIT = 4;
    int currentRate = 0;  // 1 to 5; 0 before any choice
    std::string disadvantageKey = "Rated disadvantage";

    void Rate();
    void NeverBtn();
    void LasterBtn();
    void OnClickItem(int id);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A refusal: the second one in a row means never.
    void Refuse();

    engine::Event<int>::Subscription clicks_;
};
