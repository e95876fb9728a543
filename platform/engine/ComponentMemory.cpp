/*
 * Serves component memory from free lists, one per size class, and carves new blocks from large
 * chunks when a list is empty. Blocks above the size limit, and all blocks in address-sanitizer
 * builds, use the ordinary heap. A block must be freed with the byte count it was allocated with,
 * since that count selects its list or the heap.
 */
#include "platform/engine/ComponentMemory.h"

#include <array>
#include <mutex>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Separate heap allocations let the sanitizer notice use after free, which recycling blocks here
// would hide.
#define GUNSIM_PLAIN_COMPONENT_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GUNSIM_PLAIN_COMPONENT_HEAP 1
#endif

namespace engine::detail {

#ifdef GUNSIM_PLAIN_COMPONENT_HEAP

void* AllocateComponentBlock(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeComponentBlock(void* block, std::size_t) {
    ::operator delete(block);
}

#else

namespace {

// Block sizes are multiples of this, which keeps each carved block aligned for any fundamental
// type.
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestBlock = 2048;  // larger components come from the heap
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;

struct FreeBlock {
    FreeBlock* next;
};

struct Arena {
    std::mutex mutex;  // handles may be released on any thread
    // Indexed directly by size class; the extra slot makes room for the class of the largest
    // block.
    std::array<FreeBlock*, kLargestBlock / kGranule + 1> free{};
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::vector<void*> chunks;  // kept reachable for the process's life
};

// Built on first use and never destroyed (see the header).
Arena& TheArena() {
    alignas(Arena) static std::byte storage[sizeof(Arena)];
    static Arena* const arena = ::new (storage) Arena();
    return *arena;
}

// Rounds up: with a granule of 16, 40 bytes fall in class 3, a 48-byte block.
std::size_t SizeClass(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule;
}

}  // namespace

void* AllocateComponentBlock(std::size_t bytes) {
    if (bytes > kLargestBlock) return ::operator new(bytes);
    const std::size_t sizeClass = SizeClass(bytes);
    Arena& arena = TheArena();
    const std::lock_guard lock(arena.mutex);
    if (FreeBlock* block = arena.free[sizeClass]) {
        arena.free[sizeClass] = block->next;
        return block;
    }
    const std::size_t size = sizeClass * kGranule;
    // Also taken on the first call, when both pointers are null and the difference is 0. Whatever
    // remained of the previous chunk is not carved any further.
    if (static_cast<std::size_t>(arena.end - arena.next) < size) {
        // Room is reserved first so that push_back cannot throw once the chunk is allocated.
        arena.chunks.reserve(arena.chunks.size() + 1);
        arena.next = static_cast<std::byte*>(::operator new(kChunkBytes));
        arena.end = arena.next + kChunkBytes;
        arena.chunks.push_back(arena.next);
    }
    void* block = arena.next;
    arena.next += size;
    return block;
}

void FreeComponentBlock(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Arena& arena = TheArena();
    const std::lock_guard lock(arena.mutex);
    // The link is stored in the freed block itself, which becomes the list's head and is the next
    // one handed out for its class.
    auto* freed = ::new (block) FreeBlock{arena.free[SizeClass(bytes)]};
    arena.free[SizeClass(bytes)] = freed;
}

#endif

}  // namespace engine::detail
