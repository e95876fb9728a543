/*
 * Casts rays and boxes against a mesh by moving the query into mesh space, where a cached MeshBvh
 * picks out the triangles. Raycast takes the tree's hit and rebuilds the normal, weights and
 * texture coordinate from that triangle. SweepBox uses the tree only to gather candidates and
 * tests each one in world space through box_sweep. Both refuse a transform with no inverse, and
 * both report distances in world units.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxSweepTest.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshFilter.h"

namespace engine {

MeshPtr MeshCollider::sharedMesh() const {
    if (mesh_) return mesh_;
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

std::shared_ptr<const MeshBvh> MeshCollider::Tree() const {
    const MeshPtr mesh = sharedMesh();
    if (!mesh) return nullptr;
    // The tree is rebuilt when another mesh is in use or when the same mesh has a new version.
    // treeMesh_ is only compared, never followed, so it does not keep the mesh alive.
    if (!tree_ || treeMesh_ != mesh.get() || tree_->meshVersion() != mesh->Version()) {
        tree_ = std::make_shared<const MeshBvh>(*mesh);
        treeMesh_ = mesh.get();
    }
    return tree_;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const MeshPtr mesh = sharedMesh();
    const auto tree = Tree();
    if (!tree) return false;
    const Matrix4x4 toWorld = LocalToWorldMatrix(transform());
    const float det = toWorld.Determinant();
    // A zero determinant means the object is flattened and the matrix has no inverse; the negated
    // test also turns away NaN.
    if (!(std::fabs(det) > 0)) return false;
    const Matrix4x4 toLocal = toWorld.Inverse();
    // An affine map keeps the parameter: local origin + local dir * t is the world point at distance t.
    MeshBvh::RayHit local;
    // The local direction must stay unnormalised for maxDistance and local.t to be world
    // distances. Under scale 2, a ray from the origin towards a face at world x = 10 has local
    // direction 0.5 and meets local x = 5 at t = 10.
    if (!tree->Raycast(toLocal.MultiplyPoint3x4(ray.origin), toLocal.MultiplyVector(ray.direction),
                       maxDistance, false, local))
        return false;

    Vec3 a, b, c;
    mesh->GetTriangle(local.triangle, a, b, c);
    const Vec3 wa = toWorld.MultiplyPoint3x4(a), wb = toWorld.MultiplyPoint3x4(b),
               wc = toWorld.MultiplyPoint3x4(c);
    // Taken from the world-space corners, because a normal transformed like a direction would tilt
    // under uneven scale.
    Vec3 normal = Vec3::Cross(wb - wa, wc - wa).Normalized();
    if (det < 0) normal = -normal;  // a mirrored object keeps its outside out
    Vec2 ta, tb, tc;
    mesh->GetTriangleUVs(local.triangle, ta, tb, tc);
    const float w0 = 1 - local.u - local.v;

    hit = {};
    hit.distance = local.t;
    hit.point = ray.GetPoint(local.t);
    hit.normal = normal;
    hit.barycentricCoordinate = {w0, local.u, local.v};
    hit.textureCoord = ta * w0 + tb * local.u + tc * local.v;
    hit.triangleIndex = local.triangle;
    Stamp(hit);
    return true;
}

bool MeshCollider::SweepBox(const BoxSweep& sweep, RaycastHit& hit) const {
    const MeshPtr mesh = sharedMesh();
    const auto tree = Tree();
    if (!tree) return false;
    const Matrix4x4 toWorld = LocalToWorldMatrix(transform());
    if (!(std::fabs(toWorld.Determinant()) > 0)) return false;
    const Matrix4x4 toLocal = toWorld.Inverse();
    const box_sweep::MovingBox moving(sweep);

    // The tree walk uses the box's bounds in mesh space; each candidate is then tested exactly in world
    // space.
    Bounds localBox;
    // The three low bits of i choose the sign along each box axis, giving all eight corners. Their
    // mesh-space bounds can be larger than the box itself, which only adds candidates and loses
    // none.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = moving.center + moving.axis[0] * (i & 1 ? moving.half[0] : -moving.half[0]) +
                            moving.axis[1] * (i & 2 ? moving.half[1] : -moving.half[1]) +
                            moving.axis[2] * (i & 4 ? moving.half[2] : -moving.half[2]);
        localBox.Encapsulate(toLocal.MultiplyPoint3x4(corner));
    }
    bool found = false;
    int bestTriangle = -1;
    Vec3 bestNormal;
    float best = sweep.maxDistance;
    tree->Sweep(
        localBox.Center(), toLocal.MultiplyVector(sweep.direction), localBox.Extents(), sweep.maxDistance,
        [&](int triangle, float bound) {
            Vec3 a, b, c;
            mesh->GetTriangle(triangle, a, b, c);
            float t;
            Vec3 normal;
            // The current bound is passed as the distance limit, so a triangle further than the
            // best contact fails here.
            if (!box_sweep::AgainstTriangle(moving, toWorld.MultiplyPoint3x4(a), toWorld.MultiplyPoint3x4(b),
                                            toWorld.MultiplyPoint3x4(c), bound, t, normal))
                return bound;
            // Equal distances go to the lower triangle index, as in MeshBvh::Raycast, so the
            // result does not depend on the order of the walk.
            if (found && (t > best || (t == best && triangle > bestTriangle))) return bound;
            found = true;
            best = t;
            bestTriangle = triangle;
            bestNormal = normal;
            // Handing back the new distance makes the tree skip everything beyond it.
            return t;
        });
    if (!found) return false;

    Vec3 a, b, c;
    mesh->GetTriangle(bestTriangle, a, b, c);
    const Vec3 wa = toWorld.MultiplyPoint3x4(a), wb = toWorld.MultiplyPoint3x4(b),
               wc = toWorld.MultiplyPoint3x4(c);
    hit = {};
    hit.distance = best;
    hit.normal = bestNormal;
    // A box that overlaps at the start has no single contact point, so its own centre is reported.
    // That point need not lie on the triangle, which is why the weights and texture coordinate
    // below are left unset when best is 0.
    hit.point = best == 0
                    ? sweep.center
                    : box_sweep::ClosestPointOnTriangle(sweep.center + sweep.direction * best, wa, wb, wc);
    hit.triangleIndex = bestTriangle;
    // Texture coordinate and weights of the contact point on the triangle.
    const Vec3 e1 = wb - wa, e2 = wc - wa, p = hit.point - wa;
    const float d00 = Vec3::Dot(e1, e1), d01 = Vec3::Dot(e1, e2), d11 = Vec3::Dot(e2, e2);
    const float d20 = Vec3::Dot(p, e1), d21 = Vec3::Dot(p, e2);
    const float denom = d00 * d11 - d01 * d01;
    if (best > 0 && denom != 0) {
        const float v = (d11 * d20 - d01 * d21) / denom, w = (d00 * d21 - d01 * d20) / denom;
        hit.barycentricCoordinate = {1 - v - w, v, w};
        Vec2 ta, tb, tc;
        mesh->GetTriangleUVs(bestTriangle, ta, tb, tc);
        hit.textureCoord = ta * (1 - v - w) + tb * v + tc * w;
    }
    Stamp(hit);
    return true;
}

// Transforms the mesh's box rather than its vertices, so the result can be looser than the turned
// mesh.
Bounds MeshCollider::bounds() const {
    const MeshPtr mesh = sharedMesh();
    if (!mesh) return {};
    return mesh->bounds().Transformed(LocalToWorldMatrix(transform()));
}

}  // namespace engine
