/*
 * Every enabled star listens to one static event, so a tap on index 2 reaches them all: 0, 1 and 2
 * light up, higher ones go dark.
 */
#include "liveops/RateItem.h"

#include "platform/engine/GameObject.h"

void RateItem::OnEnable() {
    clicks_ = OnClickItem.SubscribeScoped([self = HandleAs<RateItem>()](int id) {
        if (self) self->OnClickHandler(id);
    });
}

void RateItem::OnDisable() {
    clicks_.Reset();
}

void RateItem::OnClick() {
    OnClickItem.Raise(m_Index);
}

void RateItem::OnClickHandler(int id) {
    SetEnable(id >= m_Index);
}

void RateItem::SetEnable(bool isEnable) {
    m_IsEnable = isEnable;
    if (m_EnableSprite) m_EnableSprite->SetActive(isEnable);
    if (m_DisableSprite) m_DisableSprite->SetActive(!isEnable);
}
