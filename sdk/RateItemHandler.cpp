/*
 * Keeps the star's flag and its two sprites in step; unset sprites are skipped.
 */
#include "sdk/RateItemHandler.h"

namespace Vostrel {

void RateItemHandler::SetEnable(bool isEnable) {
    m_IsEnable = isEnable;
    if (m_EnableSprite) m_EnableSprite->SetActive(isEnable);
    if (m_DisableSprite) m_DisableSprite->SetActive(!isEnable);
}

}  // namespace Vostrel
