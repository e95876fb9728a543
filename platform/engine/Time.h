#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The host or a test steps it with a chosen delta; nothing reads the wall clock.
struct Clock {
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    float deltaTime = 0;          // scaled seconds of the current frame
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;

    void Advance(float unscaledDelta) {
        ++frameCount;
        unscaledDeltaTime = unscaledDelta;
        deltaTime = unscaledDelta * timeScale;
        unscaledTime += unscaledDelta;
        time += deltaTime;
    }
};

// The current world's clock, as game code reads it.
class Time {
  public:
    static float DeltaTime() { return Get().deltaTime; }
    static float UnscaledDeltaTime() { return Get().unscaledDeltaTime; }
    static double TimeSinceStart() { return Get().time; }
    static double UnscaledTime() { return Get().unscaledTime; }
    static float TimeScale() { return Get().timeScale; }
    static void SetTimeScale(float scale) { Get().timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t FrameCount() { return Get().frameCount; }
    static int TargetFrameRate() { return Get().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Get().targetFrameRate = fps; }

    static Clock& Get();
};

}  // namespace engine
