#pragma once

#include <functional>
#include <memory>

namespace engine {

// The social network's SDK as the game calls it: initialise, then report app activations.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs on a later frame whether or not initialising worked (ask IsInitialized);
    // `onHideGame(isGameShown)` runs whenever the SDK covers or uncovers the game.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;

    static std::shared_ptr<SocialSdk> Current();
    static void SetCurrent(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace engine
