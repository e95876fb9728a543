#include "platform/image/PixelAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine::detail {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t MappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    const std::size_t length = MappedLength(bytes);
    // Mapped a huge page longer than needed, then cut to a huge-page boundary at both ends.
    void* mapped =
        ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (base + kHugePage - 1) / kHugePage * kHugePage;
    if (start > base) ::munmap(mapped, start - base);
    if (const std::size_t tail = base + kHugePage - start; tail > 0)
        ::munmap(reinterpret_cast<void*>(start + length), tail);
    // Only advice: without huge pages the block works the same in small ones.
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void FreePixelMemory(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kHugePage) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, MappedLength(bytes));
}

}  // namespace engine::detail
