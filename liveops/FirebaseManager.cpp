#include "liveops/FirebaseManager.h"

#include <exception>

#include "platform/engine/Log.h"

void FirebaseManager::Awake() {
    Instance = HandleAs<FirebaseManager>();
}

void FirebaseManager::Start() {
    StartCoroutine(CheckDependencies_IE());
}

engine::Routine FirebaseManager::CheckDependencies_IE() {
    // Checks overlap: a new one starts every second without waiting for the earlier ones.
    while (true) {
        if (_isInitialized || _timeInit >= kMaxChecks) co_return;
        _timeInit += 1;
        try {
            if (auto sdk = engine::AnalyticsService::Current()) {
                sdk->CheckDependencies([self = HandleAs<FirebaseManager>()](engine::DependencyStatus status) {
                    if (self) self->OnDependencyStatus(status);
                });
            }
        } catch (...) {
            // The next try follows from this loop.
        }
        co_await engine::WaitForSeconds{1};
    }
}

void FirebaseManager::OnDependencyStatus(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Info("Could not resolve all Firebase dependencies: " +
                          std::string(engine::ToString(status)));
        return;
    }
    // An earlier check still running may also answer available; the services start once.
    if (_isInitialized) return;
    engine::Log::Info("Firebase is ready!");
    _isInitialized = true;
    try {
        if (auto sdk = engine::AnalyticsService::Current()) sdk->EnsureDefaultApp();
    } catch (const std::exception& e) {
        // The dependencies are there: the live-ops services start all the same.
        engine::Log::Error(e.what());
    }
    OnInitDone.Raise();
}
