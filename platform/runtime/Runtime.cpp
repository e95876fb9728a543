#include "platform/runtime/Runtime.h"

#include <malloc.h>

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

namespace {

// Blocks of megabytes come and go all through a run: pictures being encoded, their compressed strips,
// skin parts read and written. Handing each back to the system when it is freed means faulting every
// page in again for the next; the heap keeps them instead, up to half a gigabyte.
void KeepFreedBlocks() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace

Runtime::Runtime() {
    KeepFreedBlocks();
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
