/*
 * Passes both requests to AdsManager::Instance, moving the callback in, and asks for the
 * interstitial with ignoreCapping false so that the capping time holds.
 */
#include "ads/AdRequests.h"

#include <utility>

#include "ads/AdsManager.h"

namespace AdRequests {

void Interstitial(std::function<void()> done, const std::string& placement) {
    if (const auto ads = AdsManager::Instance) {
        ads->ShowInterstitial(std::move(done), placement, false);
        return;
    }
    if (done) done();
}

void Rewarded(std::function<void()> reward, const std::string& placement) {
    if (const auto ads = AdsManager::Instance) ads->ShowRewarded(std::move(reward), placement);
}

}  // namespace AdRequests
