#include "platform/ads/AdEnding.h"

#include <utility>

namespace engine::ads {

AdEnding::AdEnding(bool rewardedAd, RewardOrder rewardOrder, std::function<void()> reward,
                   std::function<void()> close)
    : rewardedAd_(rewardedAd),
      rewardOrder_(rewardOrder),
      reward_(std::move(reward)),
      close_(std::move(close)) {}

void AdEnding::Begin(AdScheduler& scheduler, PlayerAction action, const AdUnitScript& script) {
    if (action == PlayerAction::WatchToEnd) Schedule(scheduler, action, script.watchSeconds);
    if (action == PlayerAction::CloseEarly) Schedule(scheduler, action, script.closeEarlySeconds);
}

void AdEnding::Replace(AdScheduler& scheduler, PlayerAction action) {
    for (const AdScheduler::Id id : due_) scheduler.Cancel(id);
    due_.clear();
    Schedule(scheduler, action, 0);
}

void AdEnding::Schedule(AdScheduler& scheduler, PlayerAction action, double delay) {
    const bool rewarded = rewardedAd_ && action == PlayerAction::WatchToEnd;
    if (rewarded && rewardOrder_ == RewardOrder::BeforeClose) due_.push_back(scheduler.After(delay, reward_));
    due_.push_back(scheduler.After(delay, close_));
    // Due with the close, so it comes once the ad is off screen; it is part of the ending all the same, so
    // a close or a watch before then cancels it with the rest.
    if (rewarded && rewardOrder_ == RewardOrder::AfterClose) due_.push_back(scheduler.After(delay, reward_));
}

}  // namespace engine::ads
