#include "platform/runtime/Runtime.h"

#include "platform/ads/AdServices.h"
#include "platform/android/ActivityBridge.h"
#include "platform/audio/AudioBackend.h"
#include "platform/device/InstallDevice.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"

namespace engine {

Runtime::Runtime() {
    MainThread::Clear();
    TweenEngine::Reset();
    InstallInput(*this);
    ui::InstallEventSystem(*this);
    InstallAudio(*this);
    InstallDevice(*this);
    android::ActivityBridge::Reset();
    ads::InstallAds(*this);
    AddFrameHook(FramePhase::AfterRoutines,
                 [] { TweenEngine::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Runtime::~Runtime() {
    TweenEngine::Reset();
    MainThread::Clear();
}

}  // namespace engine
