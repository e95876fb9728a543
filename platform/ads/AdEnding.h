#pragma once

#include <functional>
#include <vector>

#include "platform/ads/AdScheduler.h"
#include "platform/ads/AdScript.h"

namespace engine::ads {

// How a full-screen ad on screen ends, the same in both ad simulators: the player's action brings the
// close and, for a rewarded ad watched to its end, the reward, before or after the close as scripted; all
// of it falls due together. A close or a watch by the player replaces what was due, so one show rewards
// at most once and closes once.
class AdEnding {
  public:
    AdEnding(bool rewardedAd, RewardOrder rewardOrder, std::function<void()> reward,
             std::function<void()> close);

    // The scripted action's ending: a watch after the script's `watchSeconds`, an early close after its
    // `closeEarlySeconds`; none for an ad held until the player acts.
    void Begin(AdScheduler& scheduler, PlayerAction action, const AdUnitScript& script);
    // The player's action, now: what was due is cancelled, and this action's ending comes on a later frame.
    void Replace(AdScheduler& scheduler, PlayerAction action);

  private:
    void Schedule(AdScheduler& scheduler, PlayerAction action, double delay);

    bool rewardedAd_;
    RewardOrder rewardOrder_;
    std::function<void()> reward_;
    std::function<void()> close_;
    std::vector<AdScheduler::Id> due_;
};

}  // namespace engine::ads
