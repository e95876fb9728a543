#pragma once

#include <string>

#include "platform/social/SocialSdk.h"

namespace engine {

// The social SDK on the desktop. Its app settings are its own configuration (Options): without an app
// identifier initialising fails, as the real SDK's does. Records to the trace (source "social").
class SocialSimulator final : public SocialSdk {
  public:
    struct Options {
        std::string appId;       // from the settings
        bool initFails = false;  // initialising fails even with an app identifier
        double initDelaySeconds = 0;
    };

    explicit SocialSimulator(Options options);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;

    // The SDK covers (false) or uncovers (true) the game: the hide handler runs on a later frame.
    void SimulateHideGame(bool isGameShown);

    int Activations() const { return activations_; }
    int InitCalls() const { return initCalls_; }

  private:
    Options options_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::function<void(bool)> onHideGame_;
    bool initialized_ = false;
    int activations_ = 0;
    int initCalls_ = 0;
};

}  // namespace engine
