#include "platform/runtime/Runtime.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenEngine.h"

namespace engine {

Runtime::Runtime() {
    MainThread::Clear();
    TweenEngine::Reset();
    AddFrameHook(FramePhase::AfterRoutines, [] { TweenEngine::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Runtime::~Runtime() {
    TweenEngine::Reset();
    MainThread::Clear();
}

}  // namespace engine
