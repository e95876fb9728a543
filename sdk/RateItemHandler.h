#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Vostrel {

// One star of the rating row.
class RateItemHandler : public engine::Component {
  public:
    engine::Handle<engine::GameObject> m_EnableSprite;
    engine::Handle<engine::GameObject> m_DisableSprite;
    int m_Index = 0;
    bool m_IsEnable = false;
    engine::Event<int> OnRateClick;

    // Bound to the star.
    void OnClick() { OnRateClick.Raise(m_Index); }
    void SetEnable(bool isEnable);
};

}  // namespace Vostrel
