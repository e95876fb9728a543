#pragma once

#include "sdk/Singleton.h"

namespace Vostrel {

// The SDK's scene component: starts the client on its first frame and hosts the SDK's timed calls. In
// test mode the keys A and S open the rating and update dialogs.
class VostrelManager : public Singleton<VostrelManager> {
  public:
    bool m_TestMode = false;

    void ShowUpdatePopup();
    void ShowRatePopup();
    void ShowMessageDialog();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Vostrel
