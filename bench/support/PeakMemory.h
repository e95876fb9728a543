#pragma once

// Heap bytes held by the process, counted by the allocator every benchmark binary links in
// (PeakMemory.cpp): every malloc of the process, so buffers of C libraries (compressors, SQLite) count
// too. A benchmark marks a point and later reads the most that was held above it.

#include <cstddef>

namespace gunsim_bench {

class PeakMemory {
  public:
    // Starts a measurement at what is held now.
    PeakMemory();
    // The most held above the start since then, and what is held above it now.
    std::size_t PeakBytes() const;
    std::size_t HeldBytes() const;

  private:
    std::size_t base_;
};

}  // namespace gunsim_bench
