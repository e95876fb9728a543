#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

namespace engine {

// A bounding-volume tree over a mesh's triangles, in the mesh's own space, so a ray or a brush only
// looks at the triangles near it. Built once per mesh version; read-only afterwards.
class MeshBvh {
  public:
    explicit MeshBvh(const Mesh& mesh);

    struct RayHit {
        float t = 0;  // along the ray direction as given (not normalised)
        int triangle = -1;
        float u = 0, v = 0;  // barycentric weights of the second and third corner
    };

    // The nearest triangle the ray origin + dir * t meets with 0 <= t <= maxT. Back faces (seen from
    // behind: Dot(dir, front normal) >= 0) are skipped unless hitBackFaces.
    bool Raycast(Vec3 origin, Vec3 dir, float maxT, bool hitBackFaces, RayHit& hit) const;

    // Calls visit(triangle) for every triangle whose bounds meet the box.
    void Query(const Bounds& box, const std::function<void(int)>& visit) const;
    // Triangles whose bounds meet the sphere's bounds and whose plane passes within the radius; exact
    // enough for a brush, which tests its texels itself.
    void QuerySphere(Vec3 center, float radius, std::vector<int>& out) const;

    // Calls visit(triangle, tBest) for triangles whose bounds, grown by halfExtents, meet the segment
    // origin + dir * t for t in [0, tBest]. visit returns the new tBest (the sweep's current nearest
    // contact), which prunes the rest of the walk.
    void Sweep(Vec3 origin, Vec3 dir, Vec3 halfExtents, float maxT,
               const std::function<float(int, float)>& visit) const;

    const Bounds& bounds() const;
    std::uint64_t meshVersion() const { return meshVersion_; }
    int triangleCount() const { return static_cast<int>(triangles_.size()); }

  private:
    struct Node {
        Bounds box;
        int first = 0;  // leaf: first index into order_; inner: left child (the right is first + 1)
        int count = 0;  // triangles in a leaf; 0 for an inner node
    };
    struct Tri {
        Vec3 a, e1, e2;  // corner and the two edges from it
        Bounds box;
    };

    void Build(int nodeIndex, int first, int count, const std::vector<Vec3>& centroids, int depth);

    std::vector<Tri> triangles_;
    std::vector<int> order_;
    std::vector<Node> nodes_;
    std::uint64_t meshVersion_ = 0;
};

}  // namespace engine
