#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"

namespace engine::testing {

// Every test starts and ends with an empty engine.
class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override { TweenEngine::Reset(); }
    void TearDown() override { TweenEngine::Reset(); }

    // Frames of `dt` seconds, scaled and unscaled alike.
    static void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) TweenEngine::Update(dt, dt);
    }

    std::vector<std::string> events;
    auto Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

// A target owned like a scene object: once destroyed its memory is gone (so the sanitizer build
// catches any touch) and its token reads expired.
struct Owned {
    float value = 0;
};
struct OwnedTarget {
    std::shared_ptr<Owned> object = std::make_shared<Owned>();
    std::weak_ptr<const void> Token() const { return object; }
    void Destroy() { object.reset(); }
};

}  // namespace engine::testing
