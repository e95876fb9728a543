#pragma once

#include "platform/engine/Component.h"

// Shows the mediated banner while its object is enabled, and hides it when disabled.
class BannerAdsLoader : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
