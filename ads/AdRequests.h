#pragma once

#include <functional>
#include <string>

// The requests the game's screens make of the ads facade, for a run that may have none (a scene
// opened on its own): without the facade no ad is shown, so a navigation goes on at once and an
// unlock waits for a reward that never comes.
namespace AdRequests {

// An interstitial before a navigation, capping respected; `done` runs exactly once.
void Interstitial(std::function<void()> done, const std::string& placement);
// A rewarded ad before an unlock; `reward` runs only when the reward is granted.
void Rewarded(std::function<void()> reward, const std::string& placement);

}  // namespace AdRequests
