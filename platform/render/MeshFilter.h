#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

// Gives its object a mesh; the renderer draws it and a mesh collider takes it by default. Meshes are
// shared between copies of a template.
class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : mesh_(std::move(mesh)) {}

    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  private:
    MeshPtr mesh_;
};

}  // namespace engine
