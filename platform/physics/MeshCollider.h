#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/MeshBvh.h"
#include "platform/render/Mesh.h"

namespace engine {

// The triangles of a mesh as a collider. Without a mesh of its own it uses its object's MeshFilter mesh.
// Rays meet front faces only (a closed mesh is not hit from inside); box casts meet both sides.
// Hits carry the triangle, its barycentric weights and the interpolated texture coordinate.
class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    explicit MeshCollider(MeshPtr mesh) : mesh_(std::move(mesh)) {}

    // The mesh in use: its own, else the object's MeshFilter mesh; none without either.
    MeshPtr sharedMesh() const;
    void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SweepBox(const BoxSweep& sweep, RaycastHit& hit) const override;
    Bounds bounds() const override;

    // The tree over the mesh in use, built on first use and again whenever the mesh changes; none
    // without a mesh. Paint tools share it to find the triangles under a brush.
    std::shared_ptr<const MeshBvh> Tree() const;

  private:
    MeshPtr mesh_;
    mutable std::shared_ptr<const MeshBvh> tree_;
    mutable const Mesh* treeMesh_ = nullptr;
};

}  // namespace engine
