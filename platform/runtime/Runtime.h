#pragma once

#include "platform/engine/World.h"

namespace engine {

// A world with every platform service wired into its frame: what the host and the game's tests run.
class Runtime : public World {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
};

}  // namespace engine
