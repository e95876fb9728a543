#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "sdk/RateItemHandler.h"

namespace Vostrel {

// The rating row: a click lights the stars up to the clicked one; enough stars send the player to the
// store page.
class RateController : public engine::Component {
  public:
    std::vector<engine::Handle<RateItemHandler>> m_RateItems;

    void OnRateItemClick(int index);
    // Bound to the rating panel's submit button.
    void Rate();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Event<int>::Subscription> subscriptions_;
};

}  // namespace Vostrel
