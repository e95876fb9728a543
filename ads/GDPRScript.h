#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Game {

// The consent step: asks the consent service whether the player must consent, shows its form when
// needed, and whatever the outcome ends by letting the ads facade start the mediation SDK. Runs once
// per run, on the facade's first frame.
class GDPRScript : public engine::Component {
  public:
    bool ShowGDPRPopupDone = false;
    // Sends the debug geography and the test devices with the request.
    bool test = false;
    // Hashed identifiers of the test devices: configuration, never logged.
    std::vector<std::string> testDeviceHashedIds;

    void CallGDPR();
    // Ends the step; reached through a delayed call of one frame time.
    void InitADS();

  private:
    void EndLater();

    bool called_ = false;
};

}  // namespace Game
