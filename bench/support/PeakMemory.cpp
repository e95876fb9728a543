/*
 * Replaces the process's malloc family with wrappers that forward to glibc and keep two
 * process-wide counters, the bytes held now and the highest value reached. A PeakMemory notes the
 * held count as its base and lowers the peak to it, and its readers report the distance above that
 * base. The peak is shared, so starting a second measurement also restarts the peak that the first
 * one reads.
 */
#include "bench/support/PeakMemory.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's own allocator under its exported names; the public names below count and forward to it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Constant-initialised, so both are ready for allocations made by other static constructors.
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

// Counts the usable size, not the requested one, because Lost can ask the block only for that and
// the two must cancel out.
void Gained(void* pointer) {
    if (!pointer) return;
    const std::size_t size = malloc_usable_size(pointer);
    const std::size_t held = g_held.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak. With held at 500, a rival's 450 means another try, and a
    // rival's 600 ends the loop.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void Lost(void* pointer) {
    if (pointer) g_held.fetch_sub(malloc_usable_size(pointer), std::memory_order_relaxed);
}

void* Aligned(std::size_t alignment, std::size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    Gained(pointer);
    return pointer;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    void* pointer = __libc_malloc(size);
    Gained(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size) {
    void* pointer = __libc_calloc(count, size);
    Gained(pointer);
    return pointer;
}

void* realloc(void* pointer, std::size_t size) {
    if (!pointer) return malloc(size);
    // Read now, since the old block may be gone after the call.
    const std::size_t before = malloc_usable_size(pointer);
    void* moved = __libc_realloc(pointer, size);
    if (!moved) return nullptr;  // the old block is still held
    // Subtracted before the new size is added, so growing 100 bytes to 200 raises the peak to 200,
    // not 300.
    g_held.fetch_sub(before, std::memory_order_relaxed);
    Gained(moved);
    return moved;
}

void free(void* pointer) {
    // The size must be read while the block is still allocated.
    Lost(pointer);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return Aligned(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return Aligned(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = Aligned(alignment, size);
    if (!pointer && size != 0) return ENOMEM;
    *out = pointer;
    return 0;
}

void* valloc(std::size_t size) {
    return Aligned(4096, size);
}

void* pvalloc(std::size_t size) {
    // Rounds up to whole pages: 5000 becomes 8192, and 4096 stays.
    return Aligned(4096, (size + 4095) & ~std::size_t{4095});
}

}  // extern "C"

namespace gunsim_bench {

PeakMemory::PeakMemory() : base_(g_held.load(std::memory_order_relaxed)) {
    g_peak.store(base_, std::memory_order_relaxed);
}

std::size_t PeakMemory::PeakBytes() const {
    const std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // The counters are unsigned, so a plain subtraction would wrap when less is held than at the
    // start.
    return peak > base_ ? peak - base_ : 0;
}

std::size_t PeakMemory::HeldBytes() const {
    const std::size_t held = g_held.load(std::memory_order_relaxed);
    return held > base_ ? held - base_ : 0;
}

}  // namespace gunsim_bench
