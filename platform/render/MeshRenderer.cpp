/*
 * Tracks, beside the material list, which slots hold a copy private to this renderer. The setters
 * mark what they store as shared, so the next material() call copies it once and later calls
 * return that same copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshFilter.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.assign(1, false);
    } else {
        materials_.front() = std::move(material);
        // The constructor adds a material without a flag, so own_ may still be empty here.
        own_.resize(materials_.size());
        own_.front() = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

MaterialPtr MeshRenderer::material(int index) {
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    // On an empty list, material(2) makes three slots: 0 and 1 stay null.
    if (materials_.size() <= i) materials_.resize(i + 1);
    own_.resize(materials_.size());
    if (!own_[i]) {
        materials_[i] =
            materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        own_[i] = true;
    }
    return materials_[i];
}

MeshFilter* MeshRenderer::meshFilter() const {
    return gameObject().GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = meshFilter();
    if (!filter || !filter->sharedMesh()) return {};
    // Computed on each call, so the result follows the transform.
    return filter->sharedMesh()->bounds().Transformed(LocalToWorldMatrix(transform()));
}

}  // namespace engine
