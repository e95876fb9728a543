#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A sequence kept in fixed blocks that it never lets go of before it is destroyed: an element keeps
// its address while others are added, so a pass over the elements may read a block through one
// pointer while the calls it makes add more; and growing never copies what is already held.
template <class T, std::size_t BlockSize>
class BlockVector {
  public:
    static constexpr std::size_t kBlockSize = BlockSize;

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return blocks_[i / BlockSize][i % BlockSize]; }
    const T& operator[](std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }

    // A new element at the end, value-initialised.
    T& emplace_back() {
        if (size_ == blocks_.size() * BlockSize) blocks_.push_back(std::make_unique<T[]>(BlockSize));
        T& added = (*this)[size_++];
        added = T{};
        return added;
    }
    void push_back(const T& value) { emplace_back() = value; }

    // Calls `visit` on the first `count` elements in order, each block through a pointer of its own,
    // so the elements `visit` adds leave the walk undisturbed.
    template <class Visit>
    void ForEach(std::size_t count, Visit visit) {
        for (std::size_t first = 0; first < count; first += BlockSize) {
            T* block = blocks_[first / BlockSize].get();
            const std::size_t n = std::min(BlockSize, count - first);
            for (std::size_t i = 0; i < n; ++i) visit(block[i]);
        }
    }

    // Drops the elements `drop` holds for, keeping the others in order; `moved(element, index)` is
    // told of each kept one that now lies at a new index.
    template <class Drop, class Moved>
    void EraseIf(Drop drop, Moved moved) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (drop((*this)[i])) continue;
            if (kept != i) {
                (*this)[kept] = (*this)[i];
                moved((*this)[kept], kept);
            }
            ++kept;
        }
        size_ = kept;
    }
    void clear() { size_ = 0; }

  private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace engine
