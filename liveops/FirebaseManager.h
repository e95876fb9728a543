#pragma once

#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

// Waits until the analytics SDK reports its dependencies available, trying once a second, and then
// raises OnInitDone: the start signal of the analytics user properties and the remote-variable fetch.
class FirebaseManager : public engine::Component {
  public:
    static constexpr int kMaxChecks = 60;

    static inline engine::Handle<FirebaseManager> Instance;
    // Raised once, on the main thread, when the dependencies are available.
    static inline engine::Event<> OnInitDone;

    float TimeInit() const { return _timeInit; }
    bool IsInitialized() const { return _isInitialized; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CheckDependencies_IE();
    void OnDependencyStatus(engine::DependencyStatus status);

    float _timeInit = 0;
    bool _isInitialized = false;
};
