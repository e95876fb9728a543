/*
 * Copies the paint of activated parts into a packed list of entries and later writes it back. Both
 * Record overloads overwrite entries from the front through Store and then cut the tail, while
 * Restore looks up each handle again, since a part can go away or be deactivated in between.
 */
#include "platform/paint/PaintCheckpoint.h"

#include "platform/paint/PaintableTexture.h"

namespace engine {

void PaintCheckpoint::Store(std::size_t index, PaintableTexture& part) {
    // Record counts up from 0 without gaps, so index never exceeds the size: with 2 entries held,
    // index 1 overwrites and index 2 appends.
    if (index == entries_.size()) entries_.emplace_back();
    Entry& entry = entries_[index];
    entry.part = part.HandleAs<PaintableTexture>();
    // Copy assignment keeps the vector's memory when the size is unchanged.
    entry.paint = *part.PaintTexture();
}

void PaintCheckpoint::Record(std::span<PaintableTexture* const> parts) {
    std::size_t count = 0;
    for (PaintableTexture* part : parts)
        if (part && part->IsActivated()) Store(count++, *part);
    // Drops what a longer earlier recording left behind: 5 held and 3 stored leaves 3.
    entries_.resize(count);
}

void PaintCheckpoint::Record(std::span<const Handle<PaintableTexture>> parts) {
    std::size_t count = 0;
    for (const Handle<PaintableTexture>& handle : parts)
        if (PaintableTexture* part = handle.get(); part && part->IsActivated()) Store(count++, *part);
    entries_.resize(count);
}

int PaintCheckpoint::Restore() const {
    int restored = 0;
    for (const Entry& entry : entries_) {
        PaintableTexture* part = entry.part.get();
        if (!part || !part->IsActivated()) continue;
        *part->PaintTexture() = entry.paint;
        ++restored;
    }
    return restored;
}

bool PaintCheckpoint::Holds(const PaintableTexture& part) const {
    for (const Entry& entry : entries_)
        if (entry.part.get() == &part) return true;
    return false;
}

std::size_t PaintCheckpoint::ByteSize() const {
    std::size_t bytes = 0;
    for (const Entry& entry : entries_) bytes += entry.paint.ByteSize();
    return bytes;
}

}  // namespace engine
