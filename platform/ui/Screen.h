#pragma once

namespace engine {

// The phone's screen in pixels; portrait by default.
class Screen {
  public:
    // The phone's screen when nothing else was set.
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    // The largest side of a screen the game plays on.
    static constexpr int kMaxSide = 8192;

    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace engine
