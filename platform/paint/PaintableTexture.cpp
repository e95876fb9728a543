/*
 * Gives a mesh part a private paint texture and moves that picture between memory, PNG bytes and
 * the preference store. Activate fixes the clear state and creates the paint; before that,
 * clearing, replacing, loading and saving return early. Whole-picture changes are then assigned
 * into the same Texture2D, and loading decodes completely before it touches the paint. Saving
 * fingerprints each paint, encodes only changed pictures on workers and writes the store once they
 * are done. Brushes use the triangle queries and texel marks at the end.
 */
#include "platform/paint/PaintableTexture.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Workers.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/physics/MeshBvh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferenceStore.h"

namespace engine {

namespace {

// Multiplies every pixel by the tint; white leaves the bytes exactly as they are.
void Tint(Texture2D& texture, Color tint) {
    if (tint == Color::White()) return;
    // Factors become fixed point with 256 as one, so 0.5 gives 128. The negated test also sends
    // NaN to 0, and the cap keeps v * k well inside an int.
    auto mul = [](float v) {
        const float scaled = v * 256.0f;
        return !(scaled > 0) ? 0 : (scaled > 65535.0f ? 65535 : static_cast<int>(scaled + 0.5f));
    };
    const int m[4] = {mul(tint.r), mul(tint.g), mul(tint.b), mul(tint.a)};
    // Adding 128 before the shift rounds to nearest: v = 255 with k = 128 gives 32768 >> 8 = 128.
    // Factors above one can pass 255, so the result saturates instead of wrapping.
    auto scale = [](std::uint8_t v, int k) {
        const int r = (v * k + 128) >> 8;
        return static_cast<std::uint8_t>(r > 255 ? 255 : r);
    };
    for (Color32& p : texture.Pixels())
        p = {scale(p.r, m[0]), scale(p.g, m[1]), scale(p.b, m[2]), scale(p.a, m[3])};
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

MeshRenderer* PaintableTexture::Renderer() const {
    return gameObject().GetComponent<MeshRenderer>();
}

void PaintableTexture::Activate() {
    // Running twice would discard the strokes and, with no texture set, could take the paint now
    // in the slot as the authored picture.
    if (paint_) return;
    MeshRenderer* renderer = Renderer();
    authored_ = texture;
    if (!authored_ && renderer) {
        const auto& materials = renderer->sharedMaterials();
        // An index out of range or an empty material entry leaves authored_ null, and the part
        // starts as plain colour.
        if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < materials.size() &&
            materials[static_cast<size_t>(materialIndex)])
            authored_ = materials[static_cast<size_t>(materialIndex)]->GetTexture(slot);
    }
    const bool hasPicture = authored_ && !authored_->Empty();
    // Each side is settled on its own: width 256 and height 0 over a 1024 x 512 picture give 256 x
    // 512, so the proportions can change.
    authoredWidth_ = width > 0 ? width : (hasPicture ? authored_->Width() : kDefaultSide);
    authoredHeight_ = height > 0 ? height : (hasPicture ? authored_->Height() : kDefaultSide);
    paint_ = std::make_shared<Texture2D>();
    FillAuthored(*paint_);
    // Only a warning: the part still activates and can be painted, cleared and saved, while Show
    // does nothing.
    if (!renderer)
        Log::Warning("PaintableTexture on " + gameObject().Path() + " has no renderer to show its paint");
    Show();
}

void PaintableTexture::Show() {
    MeshRenderer* renderer = Renderer();
    if (!renderer) return;
    if (const MaterialPtr material = renderer->material(materialIndex)) material->SetTexture(slot, paint_);
}

void PaintableTexture::FillAuthored(Texture2D& out) const {
    if (authored_ && !authored_->Empty()) {
        // The picture is copied or resized into out first, so the tint changes out and never the
        // authored texture.
        out = authored_->Width() == authoredWidth_ && authored_->Height() == authoredHeight_
                  ? *authored_
                  : authored_->Resized(authoredWidth_, authoredHeight_);
        Tint(out, color);
    } else {
        out.Reinitialize(authoredWidth_, authoredHeight_, Color32::FromColor(color));
    }
}

void PaintableTexture::ClearToAuthored() {
    if (!paint_) return;
    FillAuthored(*paint_);
}

void PaintableTexture::Replace(const Texture2D& picture, Color tint) {
    if (!paint_ || picture.Empty()) return;
    // The tint goes on a copy, so the caller's picture keeps its own colours.
    Texture2D copy = picture;
    Tint(copy, tint);
    // Assigned in place: the material holds this same texture.
    *paint_ = std::move(copy);
}

namespace {

void ReportEncodeFailure(const PaintableTexture& part, PngError error) {
    Log::Error("PaintableTexture on " + part.gameObject().Path() + ": cannot encode the paint (" +
               std::string(ToString(error)) + ")");
}

}  // namespace

std::vector<std::uint8_t> PaintableTexture::GetPngData() const {
    if (!paint_ || paint_->Empty()) return {};
    auto png = EncodePng(*paint_);
    if (!png) {
        ReportEncodeFailure(*this, png.error());
        return {};
    }
    return std::move(png).value();
}

bool PaintableTexture::LoadFromPngData(std::span<const std::uint8_t> png) {
    if (!paint_) return false;
    auto picture = DecodePng(png);
    if (!picture) return false;
    Replace(*picture);
    return true;
}

bool PaintableTexture::SaveToPrefs(std::string_view key) const {
    return SaveToPrefs(key, PreferenceStore::Shared());
}

bool PaintableTexture::SaveToPrefs(std::string_view key, PreferenceStore& store) const {
    // The order matters: when nothing was written the store is not committed.
    return WriteToPrefs(key, store) && store.Save();
}

bool PaintableTexture::WriteToPrefs(std::string_view key, PreferenceStore& store) const {
    const PaintableTexture* self = this;
    // Holds the key's characters for the span passed below, which owns nothing itself.
    const std::string keys[] = {std::string(key)};
    return WriteAllToPrefs({&self, 1}, keys, store) == 1;
}

int PaintableTexture::WriteAllToPrefs(std::span<const PaintableTexture* const> parts,
                                      std::span<const std::string> keys, PreferenceStore& store) {
    // Surplus entries of the longer span are ignored: three parts with two keys handle only the
    // first two.
    const std::size_t count = std::min(parts.size(), keys.size());
    // Each picture is encoded in strips (PngEncodeJob). Workers take the next strip of any picture
    // until none is left, each with its own encoder; only the pictures are read meanwhile. Whoever
    // compresses a picture's last strip makes its file and its text.
    struct Encoded {
        std::size_t part = 0;
        PixelFingerprint paint;
        std::optional<PngEncodeJob> job;  // none when the part's last text still holds
        std::atomic<std::size_t> stripsLeft{0};
        std::string text;
        PngError error = PngError::EmptyImage;
    };
    // Sized once and never grown, because workers hold references into it and the atomic member
    // cannot be moved.
    std::vector<Encoded> encoded(count);  // the parts there is something to write for, first
    std::size_t jobs = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Unusable entries are skipped without a log line and are not counted. The rest are packed
        // together, so out.part keeps the original index: if parts 0 and 2 qualify,
        // encoded[1].part is 2.
        if (!parts[i] || !parts[i]->paint_ || parts[i]->paint_->Empty() || keys[i].empty()) continue;
        Encoded& out = encoded[jobs++];
        out.part = i;
        out.paint = FingerprintOf(*parts[i]->paint_);
        // An empty text means there is no earlier write to reuse, whatever the fingerprints say.
        if (parts[i]->written_.text.empty() || parts[i]->written_.paint != out.paint)
            out.job.emplace(*parts[i]->paint_);
    }
    // One flat list over all pictures: pictures of 2 and 1 strips give (0,0), (0,1), (1,0).
    std::vector<std::pair<std::size_t, std::size_t>> strips;  // (job, strip)
    for (std::size_t j = 0; j < jobs; ++j) {
        if (!encoded[j].job) continue;
        // Must hold the full count before any worker starts, or the countdown could reach its end
        // too early.
        encoded[j].stripsLeft = encoded[j].job->StripCount();
        for (std::size_t s = 0; s < encoded[j].job->StripCount(); ++s) strips.emplace_back(j, s);
    }
    ShareOut(
        strips.size(), [] { return PngEncoder(); },
        [&](PngEncoder& encoder, std::size_t t) {
            const auto [j, s] = strips[t];
            Encoded& out = encoded[j];
            out.job->CompressStrip(s, encoder);
            // fetch_sub returns the old value, so with three strips the workers see 3, 2 and 1,
            // and just the one that sees 1 goes on to Finish. The acquire-release order makes the
            // strips compressed by the others visible to it.
            if (out.stripsLeft.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
            // Running out of memory in here fails this picture alone: its text stays empty, and
            // the loop below reports it.
            try {
                auto png = out.job->Finish(encoder);
                if (png)
                    out.text = Base64Encode(*png);
                else
                    out.error = png.error();
            } catch (const std::bad_alloc&) {
                out.text.clear();
                out.error = PngError::OutOfMemory;
            }
        });

    int written = 0;
    for (std::size_t j = 0; j < jobs; ++j) {
        Encoded& out = encoded[j];
        const PaintableTexture& part = *parts[out.part];
        if (!out.job) {
            store.SetString(keys[out.part], part.written_.text);
            ++written;
            continue;
        }
        if (out.text.empty()) {
            ReportEncodeFailure(part, out.error);
            continue;
        }
        // The text is copied into the cache before the next line moves it away. A failed encode
        // never gets here, so the previous text and fingerprint stay paired.
        part.written_ = {out.paint, out.text};
        store.SetString(keys[out.part], std::move(out.text));
        ++written;
    }
    return written;
}

PaintableTexture::LoadResult PaintableTexture::LoadFromPrefs(std::string_view key) {
    return LoadFromPrefs(key, PreferenceStore::Shared());
}

PaintableTexture::LoadResult PaintableTexture::LoadFromPrefs(std::string_view key,
                                                             const PreferenceStore& store) {
    if (!paint_) return LoadResult::Inactive;
    const std::string text = store.GetString(key);
    if (text.empty()) return LoadResult::Absent;
    const auto bytes = Base64Decode(text);
    if (!bytes) {
        Log::Warning("PaintableTexture: the text under " + Quoted(key) + " is not Base64 (" +
                     std::string(ToString(bytes.error())) + "); " + gameObject().name() + " keeps its paint");
        return LoadResult::Damaged;
    }
    auto picture = DecodePng(*bytes);
    if (!picture) {
        Log::Warning("PaintableTexture: the picture under " + Quoted(key) + " does not decode (" +
                     std::string(ToString(picture.error())) + "); " + gameObject().name() +
                     " keeps its paint");
        return LoadResult::Damaged;
    }
    // Uses the default white tint, since the stored paint already contains the authored colour and
    // must not be multiplied by it again.
    Replace(*picture);
    return LoadResult::Loaded;
}

void PaintableTexture::DeleteFromPrefs(std::string_view key) {
    DeleteFromPrefs(key, PreferenceStore::Shared());
}

void PaintableTexture::DeleteFromPrefs(std::string_view key, PreferenceStore& store) {
    // No part's written_ is touched, so an unchanged part can be stored again without encoding.
    store.DeleteKey(key);
}

std::shared_ptr<const Mesh> PaintableTexture::PaintMesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Matrix4x4 PaintableTexture::LocalToWorld() const {
    return LocalToWorldMatrix(transform());
}

std::shared_ptr<const MeshBvh> PaintableTexture::Tree() const {
    const auto mesh = PaintMesh();
    if (!mesh) return nullptr;
    // The collider's tree serves only when it is built over the very same mesh; with another mesh
    // its triangle indices would not fit the painted one.
    if (const MeshCollider* collider = gameObject().GetComponent<MeshCollider>();
        collider && collider->sharedMesh().get() == mesh.get())
        return collider->Tree();
    // The pointer reveals a swapped mesh, the version one changed in place. Callers still holding
    // the old tree keep it alive through their shared_ptr.
    if (!tree_ || treeMesh_ != mesh.get() || tree_->meshVersion() != mesh->Version()) {
        tree_ = std::make_shared<const MeshBvh>(*mesh);
        treeMesh_ = mesh.get();
    }
    return tree_;
}

void PaintableTexture::TrianglesInBounds(const Bounds& worldBounds, std::vector<int>& out) const {
    const auto tree = Tree();
    if (!tree || worldBounds.Empty()) return;
    const Matrix4x4 toWorld = LocalToWorld();
    // A scale of zero on an axis leaves no inverse to bring the box into mesh space, so nothing is
    // found.
    if (toWorld.Determinant() == 0) return;
    // Indices are appended and out is not cleared, so a caller that reuses its vector must empty
    // it first.
    tree->Query(worldBounds.Transformed(toWorld.Inverse()), [&](int triangle) { out.push_back(triangle); });
}

void PaintableTexture::BeginMarks() {
    const size_t size = paint_ ? paint_->Pixels().size() : 0;
    // Only the texel count is compared. Going from 256 x 512 to 512 x 256 keeps the array, which
    // works because the new generation makes the old marks stale.
    if (marks_.size() != size) {
        marks_.assign(size, 0);
        markGeneration_ = 0;
    }
    // Advancing the generation forgets the old marks without clearing the array. Zero is kept for
    // unmarked texels, so a running step has a generation from 1 to 255.
    if (++markGeneration_ == 0) {
        // Every 255 steps the counter wraps; old marks must not read as current.
        std::fill(marks_.begin(), marks_.end(), 0);
        markGeneration_ = 1;
    }
}

}  // namespace engine
