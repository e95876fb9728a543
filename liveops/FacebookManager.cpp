/*
 * Starts the social SDK and reports the app activation to it. Awake reports at once if the SDK is
 * already initialised; otherwise it begins initialisation, and InitCallback reports once that has
 * succeeded. OnHideGame is the SDK's second callback and switches the time scale between 0 and 1.
 */
#include "liveops/FacebookManager.h"

#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/social/SocialSdk.h"

void FacebookManager::Awake() {
    const auto sdk = engine::SocialSdk::Current();
    if (!sdk) {
        engine::Log::Error("FacebookManager: the social SDK is not installed");
        return;
    }
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // The callbacks may come after this component is gone, so they hold a handle and test it
    // instead of capturing this.
    const auto self = HandleAs<FacebookManager>();
    sdk->Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FacebookManager::InitCallback() {
    const auto sdk = engine::SocialSdk::Current();
    if (sdk && sdk->IsInitialized())
        sdk->ActivateApp();
    else
        engine::Log::Info("Failed to Initialize the Facebook SDK");
}

void FacebookManager::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
