#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/image/PixelFingerprint.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshBvh;
class MeshRenderer;
class PreferenceStore;

// A texture of a mesh part that can be painted. When activated it makes the paint texture, its authored
// texture tinted by its colour, and puts it in its material slot on the object's renderer (in that
// renderer's own copy of the material). Paint tools change its pixels through PaintTexture() and then
// call NotifyModified; clearing, replacing and loading never raise OnModified.
//
// Stored form: one text per key in the preference store, the paint texture as PNG, then Base64
// (standard alphabet, "=" padding, no line breaks); each save is committed to disk at once.
class PaintableTexture : public Component {
  public:
    // What LoadFromPrefs found under its key.
    enum class LoadResult {
        Loaded,    // the paint is the stored picture
        Absent,    // no text (or empty text): the paint is unchanged
        Damaged,   // text that is not Base64 of a PNG: the paint is unchanged, a warning is logged
        Inactive,  // not activated: nothing was read
    };

    // Authored settings, read on activation.
    std::string slot{Material::kMainTex};  // the material's texture property that shows the paint
    int materialIndex = 0;
    // The clear state: texture x colour. Without a texture, the slot's texture at activation; without
    // either, plain colour.
    TexturePtr texture;
    Color color = Color::White();
    // Size of the paint texture; 0 takes the authored texture's size (kDefaultSide without one).
    int width = 0;
    int height = 0;
    static constexpr int kDefaultSide = 512;

    // Makes the paint texture (cleared to the authored state) and shows it; again does nothing.
    void Activate();
    bool IsActivated() const { return paint_ != nullptr; }

    // Back to the authored texture and colour at the authored size.
    void ClearToAuthored();
    // The paint becomes a copy of the picture, at the picture's size, tinted (multiplied) by `tint`.
    // An empty picture changes nothing.
    void Replace(const Texture2D& picture, Color tint = Color::White());

    // Writes the paint under the key and commits the store. Writes nothing when not activated, for an
    // empty key or when encoding fails (logged); false then, and when the commit fails.
    bool SaveToPrefs(std::string_view key) const;
    bool SaveToPrefs(std::string_view key, PreferenceStore& store) const;
    // The same without the commit, for a caller that writes several parts and commits them together.
    bool WriteToPrefs(std::string_view key, PreferenceStore& store) const;
    // WriteToPrefs for several parts, parts[i] under keys[i], their pictures encoded side by side on
    // worker threads, a large one in strips that several workers share (the store is written here, on
    // the calling thread). A part whose paint is what it was at its last write is written with the text
    // of that write, which is what encoding would give again. Returns how many were written.
    static int WriteAllToPrefs(std::span<const PaintableTexture* const> parts,
                               std::span<const std::string> keys, PreferenceStore& store);
    // Replaces the paint with the picture stored under the key (see LoadResult).
    LoadResult LoadFromPrefs(std::string_view key);
    LoadResult LoadFromPrefs(std::string_view key, const PreferenceStore& store);
    // Removes the key; the removal reaches the disk with the store's next commit.
    static void DeleteFromPrefs(std::string_view key);
    static void DeleteFromPrefs(std::string_view key, PreferenceStore& store);

    // The paint as PNG bytes; empty when not activated or when encoding fails.
    std::vector<std::uint8_t> GetPngData() const;
    // Replaces the paint with a PNG picture; false (paint unchanged) when it does not decode.
    bool LoadFromPngData(std::span<const std::uint8_t> png);

    // Raised by paint tools after each stroke step; the flag marks a preview step.
    Event<bool> OnModified;
    void NotifyModified(bool preview = false) { OnModified.Raise(preview); }

    // For paint tools. The paint texture (none before activation); its pixels may be changed in place.
    const TexturePtr& PaintTexture() const { return paint_; }
    // The mesh painted (the object's MeshFilter mesh) and its placement.
    std::shared_ptr<const Mesh> PaintMesh() const;
    Matrix4x4 LocalToWorld() const;
    // The tree over the mesh's triangles, shared with a mesh collider on the object when there is one.
    std::shared_ptr<const MeshBvh> Tree() const;
    // Triangles whose bounds meet a world-space box (a brush's reach).
    void TrianglesInBounds(const Bounds& worldBounds, std::vector<int>& out) const;

    // Texel marks for one stroke step, so a texel reached through several triangles is changed once:
    // BeginMarks() starts a new step; Mark(x, y) is true the first time a texel is marked in it.
    void BeginMarks();
    bool Mark(int x, int y) { return Marks().Mark(x, y); }
    // The current step's marks as a plain view, for a tool's innermost loop: Mark through it answers
    // as Mark on the texture does, until the paint changes size or a new step begins.
    struct TexelMarks {
        std::uint8_t* marks = nullptr;
        std::size_t size = 0;
        std::uint8_t generation = 0;
        int width = 0, height = 0;
        bool Mark(int x, int y) const {
            if (x < 0 || y < 0 || x >= width || y >= height) return false;
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (index >= size || marks[index] == generation) return false;
            marks[index] = generation;
            return true;
        }
        // The marks of row y (0 <= y < height), for a loop over a run of its texels: a texel's entry
        // equals generation once it is marked.
        std::uint8_t* Row(int y) const { return marks + static_cast<size_t>(y) * static_cast<size_t>(width); }
    };
    TexelMarks Marks() {
        if (!paint_) return {};
        return {marks_.data(), marks_.size(), markGeneration_, paint_->Width(), paint_->Height()};
    }

  private:
    MeshRenderer* Renderer() const;
    // The authored picture at the authored size, tinted.
    void FillAuthored(Texture2D& out) const;
    void Show();

    TexturePtr paint_;
    // The text of the last write and the paint it was made from.
    struct WrittenText {
        PixelFingerprint paint;
        std::string text;
    };
    mutable WrittenText written_;
    TexturePtr authored_;  // the clear state's picture, fixed at activation
    int authoredWidth_ = 0, authoredHeight_ = 0;
    mutable std::shared_ptr<const MeshBvh> tree_;
    mutable const Mesh* treeMesh_ = nullptr;
    // A byte a texel, so that a step's marks stay in the caches: the step's generation once marked.
    std::vector<std::uint8_t> marks_;
    std::uint8_t markGeneration_ = 0;
};

}  // namespace engine
