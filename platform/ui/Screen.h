#pragma once

namespace engine {

// The phone's screen in pixels; portrait by default.
class Screen {
  public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace engine
