#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

// Memory for components. Blocks come from shared chunks in the order they are asked for, apart from
// the objects that own them, so the components a frame's phases walk lie close together; a freed block
// is kept for the next component of its size. The memory is never handed back: weak handles may free a
// component's block at any time, even while the program exits. Sanitizer builds use the plain heap, so
// a use after free is still caught there.
void* AllocateComponentBlock(std::size_t bytes);
void FreeComponentBlock(void* block, std::size_t bytes);

// The allocator AddComponent makes its shared components with (one block: control block and
// component together).
template <class T>
struct ComponentAllocator {
    using value_type = T;
    ComponentAllocator() = default;
    template <class U>
    ComponentAllocator(const ComponentAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > alignof(std::max_align_t))
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        else
            return static_cast<T*>(AllocateComponentBlock(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) {
        if constexpr (alignof(T) > alignof(std::max_align_t))
            ::operator delete (block, std::align_val_t{alignof(T)});
        else
            FreeComponentBlock(block, n * sizeof(T));
    }
    template <class U>
    bool operator==(const ComponentAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail
