#include "platform/runtime/Runtime.h"

#include "platform/ads/AdServices.h"
#include "platform/android/ActivityBridge.h"
#include "platform/audio/AudioBackend.h"
#include "platform/camera/WebCam.h"
#include "platform/device/InstallDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/MouseEvents.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"

namespace engine {

Runtime::Runtime() {
    MainThread::Clear();
    Application::ClearQuitRequest();
    TweenEngine::Reset();
    InstallInput(*this);
    ui::InstallEventSystem(*this);
    InstallMouseEvents(*this);
    InstallAudio(*this);
    InstallDevice(*this);
    InstallWebCam(*this);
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
