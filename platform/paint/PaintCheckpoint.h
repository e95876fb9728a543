#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/image/Texture2D.h"

namespace engine {

class PaintableTexture;

// An undo state: copies of the paint of a set of parts, kept in memory, that can be put back exactly.
// Recording again over the same parts reuses the copies' memory, so a checkpoint taken at every step of
// a session costs a copy of the pixels and no allocation.
//
// Restoring writes into each part's own paint texture (the one its material shows), at the recorded
// size, and raises no OnModified: like loading and clearing, it is not painting.
class PaintCheckpoint {
  public:
    // Records every activated part of the list; parts not activated (or gone) are left out. Replaces
    // what was recorded before.
    void Record(std::span<PaintableTexture* const> parts);
    void Record(std::span<const Handle<PaintableTexture>> parts);

    // Puts the recorded paint back into every recorded part that is still alive and activated; other
    // parts are not touched. Returns how many parts were restored.
    int Restore() const;

    // Whether the part is one of those recorded.
    bool Holds(const PaintableTexture& part) const;
    bool Empty() const { return entries_.empty(); }
    int PartCount() const { return static_cast<int>(entries_.size()); }
    // Bytes of pixels held.
    std::size_t ByteSize() const;
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        Handle<PaintableTexture> part;
        Texture2D paint;
    };
    // Adds or overwrites the n-th entry, keeping its pixel memory.
    void Store(std::size_t index, PaintableTexture& part);

    std::vector<Entry> entries_;
};

}  // namespace engine
