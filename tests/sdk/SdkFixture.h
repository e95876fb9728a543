/*
 * Sets up and tears down one isolated SDK run per test, replacing the process-wide services (HTTP,
 * notifications, clock, settings) with simulated ones. The constructor installs them before it
 * creates the runtime, and the destructor takes the runtime down before it removes them. Tests
 * steer a run through the members: they edit the script to change the back end's answers, write
 * into the resource folder to change the game config, and read the log and the simulators for
 * results.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/sdk/VostrelDialogTemplate.h"
#include "platform/backend/GameAdsStandIn.h"
#include "platform/clock/LocalClock.h"
#include "platform/device/Culture.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/http/HttpSimulator.h"
#include "platform/notifications/NotificationSimulator.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "sdk/NotificationHandler.h"
#include "sdk/PopupController.h"
#include "sdk/VostrelClient.h"
#include "sdk/VostrelGameConfig.h"
#include "sdk/VostrelPopup.h"
#include "tests/support/ServiceSlots.h"
#include "tests/support/TempFolder.h"

namespace sdk_test {

// One run of the back-end SDK: the authored settings, a data folder of its own, a clock that stays where it
// is set, the simulated HTTP client answering as the game-ads stand-in, and the simulated notifications.
class Sdk : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the data folder exists when its path is set
    // and the log capture already records what the set-up writes.
    Sdk() {
        engine::MainThread::Clear();
        engine::Application::SetPersistentDataPath(data.path());
        UseAuthoredSettings();
        SetNow(engine::MakeLocal(2026, 3, 10, 9));
        // The handler reads the script member at each request, so a test can change the answer at
        // any time after construction. It holds a pointer to this fixture and must not be called
        // once the fixture is gone.
        http = std::make_shared<engine::HttpSimulator>([this](const engine::HttpRequest& request) {
            return engine::AnswerGameAds(script, request.method, engine::TracedPath(request.url),
                                         request.body);
        });
        engine::HttpService::SetCurrent(http);
        notifications =
            std::make_shared<engine::NotificationSimulator>(engine::NotificationSimulator::Options{});
        engine::NotificationService::SetCurrent(notifications);
        savedResources = Vostrel::VostrelGameConfigSO::resourceFolder;
        Vostrel::VostrelGameConfigSO::resourceFolder = resources.path();
        // These are statics that outlive a test, so a handled id or a changed text would otherwise
        // carry over into the next one.
        Vostrel::NotificationHandler::Handled_Ids.clear();
        Vostrel::NotificationHandler::m_Title = "We Miss You!";
        Vostrel::NotificationHandler::m_Desc = "Come Back! Come Back! Come Back!";
        RegisterVostrelDialogTemplate();
        world = std::make_unique<engine::Runtime>();
    }
    ~Sdk() override {
        // The world goes first, while the services are still installed, so objects torn down with
        // it can still reach them.
        world.reset();
        engine::PreferenceStore::Shared().Close();
        Vostrel::VostrelGameConfigSO::resourceFolder = savedResources;
        engine::HttpService::SetCurrent(nullptr);
        engine::NotificationService::SetCurrent(nullptr);
        engine::Network::Reset();
        engine::Culture::Reset();
        ClearServiceSlots();
    }

    // Takes the local time's count as UTC and pairs it with the UTC zone, so 9:00 put in is 9:00
    // read back whatever the machine's zone.
    void SetNow(engine::LocalTime now) {
        engine::LocalClock::SetCurrent(std::make_shared<const engine::LocalClock>(
            std::make_shared<engine::ManualWallClock>(engine::UtcTime(now.time_since_epoch())),
            engine::TimeZone::Utc()));
    }

    // The types of the SDK dialogs open now, by their shown panel ("none" for a dialog showing none).
    std::vector<std::string> OpenDialogs() const {
        std::vector<std::string> open;
        for (auto* root : world->RootObjects()) {
            // A canvas already marked for destruction is skipped, since it stays among the roots
            // until the frame removes it.
            if (root->name() != "VostrelCanvas" || root->IsDestroying()) continue;
            std::string shown = "none";
            for (auto* pop : root->GetComponentsInChildren<Vostrel::VostrelPopup>(true))
                if (pop->gameObject().activeInHierarchy()) shown = std::string(Vostrel::ToString(pop->type));
            open.push_back(shown);
        }
        return open;
    }

    TempFolder data;
    TempFolder resources;
    std::string savedResources;
    engine::GameAdsScript script;
    std::shared_ptr<engine::HttpSimulator> http;
    std::shared_ptr<engine::NotificationSimulator> notifications;
    std::unique_ptr<engine::Runtime> world;
    engine::LogCapture log;
    engine::TraceCapture trace;
};

}  // namespace sdk_test
