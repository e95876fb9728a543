#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

// One star of the rating popup: a tap tells every star which was tapped, and each lights up when it is
// that one or below it.
class RateItem : public engine::Component {
  public:
    static inline engine::Event<int> OnClickItem;

    engine::Handle<engine::GameObject> m_EnableSprite;
    engine::Handle<engine::GameObject> m_DisableSprite;
    int m_Index = 0;
    bool m_IsEnable = false;

    void OnClick();
    void SetEnable(bool isEnable);
    void OnClickHandler(int id);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<int>::Subscription clicks_;
};
