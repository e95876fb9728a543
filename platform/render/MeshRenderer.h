#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh with its materials (the first material draws the whole mesh).
//
// Materials are shared between copies of a template until something changes one object's look: material()
// then gives this renderer its own copy first, as engines do, so painting or tinting one part never
// changes another that was made from the same template.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { materials_.push_back(std::move(material)); }

    // The first shared material, or none.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of material `index` (made on first use; a missing material becomes a new
    // default one). None for a negative index.
    MaterialPtr material(int index = 0);

    // The object's mesh, or none.
    MeshFilter* meshFilter() const;
    // World-space bounds of the mesh; empty without one.
    Bounds bounds() const;

  private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> own_;
};

}  // namespace engine
