#pragma once

#include <cstddef>
#include <new>

namespace engine {

namespace detail {
// Picture-sized blocks (2 MiB and up) are mapped on their own, aligned to 2 MiB and marked for huge
// pages where the system offers them; smaller ones come from the heap.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// The allocator of pixel and depth buffers. A screen-sized capture is 8 MiB a buffer: in 4 KiB pages
// that is 2,000 faults the first time it is written, each costing more than clearing its page; in
// 2 MiB pages it is four.
template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(detail::AllocatePixelMemory(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { detail::FreePixelMemory(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
