#pragma once

#include <cstdint>

namespace engine {

// A count, over the run, of the changes to what results derived from a scene are computed from: a
// transform's pose or place in a hierarchy, objects made or destroyed, components added, removed or
// switched on or off. Code that keeps such a result keeps the count it was computed at, and the
// result holds while the count hasn't moved. Layers above the engine note changes of their own
// inputs here too.
class SceneChanges {
  public:
    static std::uint64_t Count() { return count_; }
    static void Note() { ++count_; }

  private:
    inline static std::uint64_t count_ = 0;
};

}  // namespace engine
