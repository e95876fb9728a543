/*
 * Adds the live-ops components to one object and gives them their authored records and keys. All
 * additions share one batch, which holds back their waking until the fields are set.
 */
#include "liveops/LiveopsServices.h"

#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/FacebookManager.h"
#include "liveops/FirebaseManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/settings/Settings.h"

void AddLiveopsServices(engine::GameObject& services) {
    // Every service wakes once all of them exist and carry their authored values.
    const engine::World::Batch batch(engine::World::Current());
    // The batch must stay a named local up to the closing brace; ending it sooner could wake a
    // component whose fields are still empty.
    const auto settings = engine::Settings::Current();
    services.AddComponent<FirebaseManager>();
    services.AddComponent<AnalyticsManager>();
    services.AddComponent<RemoteConfigControl>()._remoteVariableInfoSO = RemoteVariableInfoSO::LoadAuthored();
    auto& attribution = services.AddComponent<AppsFlyerManager>();
    attribution.devKey = settings->GetString("attribution.dev_key");
    attribution.appID = settings->GetString("attribution.app_id");
    services.AddComponent<FacebookManager>();
}
