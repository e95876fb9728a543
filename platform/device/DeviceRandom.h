#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of the random numbers the game draws (picture and skin names, random texts). Seeded
// from the system when first used; the host seeds it to replay a run. Main thread only.
class DeviceRandom {
  public:
    static std::mt19937& Generator();
    static void Seed(std::uint32_t seed);
};

}  // namespace engine
