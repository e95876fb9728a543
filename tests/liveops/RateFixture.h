/*
 * Gives the rating tests a running game with a simulated review service, and reads the trace back
 * as opened addresses, record counts and interstitial requests. SetUp installs the simulator
 * before the services start and TearDown takes it out again, so that it does not stay current
 * after a test.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameManager.h"
#include "platform/review/ReviewSimulator.h"
#include "tests/ads/AdsFixture.h"

namespace rate_test {

// The services up, a game-state object for the banner rotation, and the review service simulated.
class RateGame : public ads_test::AdsGame {
  public:
    std::shared_ptr<engine::review::ReviewSimulator> review =
        std::make_shared<engine::review::ReviewSimulator>();

    void SetUp() override {
        engine::review::ReviewService::SetCurrent(review);
        StartReady();
        auto& state = engine::GameObject::Create("GameManager");
        auto& manager = state.AddComponent<GameManager>();
        // Cleared before the frame below runs, so the manager is there for the banner rotation
        // without its start-up sequence.
        manager.runStartUpSequence = false;
        engine::GameObject::DontDestroyOnLoad(state);
        world->RunFrames(1);
    }
    void TearDown() override { engine::review::ReviewService::SetCurrent(nullptr); }

    std::vector<std::string> OpenedUrls() const {
        std::vector<std::string> urls;
        for (const auto& record : trace.Of("application", "open-url")) urls.push_back(record["url"]);
        return urls;
    }
    size_t Records(const char* source, const char* event) const { return trace.Of(source, event).size(); }
    // Interstitial requests the ads facade received for `placement`.
    int InterstitialsAskedFor(const std::string& placement) const {
        const std::vector<std::string> placements = InterstitialPlacements();
        return static_cast<int>(std::count(placements.begin(), placements.end(), placement));
    }
    // Tells a flag that was never saved from one saved as false, which a load with a default of
    // false cannot do.
    static bool Stored(const std::string& key) { return engine::SaveStore::Shared().HasKey(key); }
};

inline const std::string kWebStorePage = "https://store.example.com/store/apps/details?id=com.example.gunsim";
inline const std::string kMarketPage = "market://details?id=com.example.gunsim";

}  // namespace rate_test
