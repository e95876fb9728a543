#pragma once

#include <mutex>

#include "platform/clock/TimeZone.h"

namespace engine {

// The device's wall clock, in UTC. Injected wherever the game reads the date, so tests and the host can
// set it.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual UtcTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
  public:
    UtcTime Now() const override;
};

// A clock that stays where it is set; optionally it also moves with the engine's unscaled time, so a
// scripted run of minutes moves the date by minutes without reading the real clock.
class ManualWallClock final : public WallClock {
  public:
    enum class Motion { Still, FollowEngineTime };

    explicit ManualWallClock(UtcTime start, Motion motion = Motion::Still);

    UtcTime Now() const override;
    void Set(UtcTime now);
    void Advance(WallTicks by);

  private:
    mutable std::mutex mutex_;
    UtcTime base_;
    double engineAtBase_ = 0;
    Motion motion_;
};

}  // namespace engine
