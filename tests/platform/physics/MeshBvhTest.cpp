/*
 * Checks the triangle tree of a mesh against slow references that look at each triangle in turn.
 * Rays, spheres and swept boxes are drawn from generators with fixed seeds, so a failing index can
 * be reproduced. Rays and spheres question the tree directly in mesh space, while box sweeps go
 * through a collider on a moved, turned and scaled object. The last test changes the mesh after a
 * cast and expects the collider to follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "Scene.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxSweepTest.h"
#include "platform/physics/MeshBvh.h"

using namespace engine;

namespace {

// A bumpy sheet folded round: a few thousand triangles facing every way.
MeshPtr BumpyMesh() {
    // 40 by 40 cells of two triangles each make 3200, enough for the tree to have real depth.
    auto mesh = MeshPrimitives::Plane(4, 4, 40, 40);
    std::vector<Vec3> vertices(mesh->vertices().begin(), mesh->vertices().end());
    // A fixed seed, so each call builds the same sheet.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> bump(-0.3f, 0.3f);
    for (Vec3& v : vertices) v = {v.x, bump(rng) + std::sin(v.x * 2) * 0.8f, v.z + std::cos(v.x) * 0.5f};
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// The reference: every triangle, no tree.
bool BruteForce(const Mesh& mesh, Vec3 o, Vec3 d, float& bestT, int& bestTri) {
    bestT = std::numeric_limits<float>::infinity();
    bestTri = -1;
    for (int i = 0; i < mesh.triangleCount(); ++i) {
        Vec3 a, b, c;
        mesh.GetTriangle(i, a, b, c);
        const Vec3 e1 = b - a, e2 = c - a, p = Vec3::Cross(d, e2);
        const float det = Vec3::Dot(e1, p);
        // The determinant is positive when the ray runs against the triangle's normal. Back faces
        // and rays parallel to the triangle are dropped here, which also keeps the divisions below
        // away from zero. A tree query compared with this must leave back faces out as well.
        if (det < 1e-12f) continue;
        const Vec3 s = o - a;
        const float u = Vec3::Dot(s, p) / det;
        const Vec3 q = Vec3::Cross(s, e1);
        const float v = Vec3::Dot(d, q) / det;
        const float t = Vec3::Dot(e2, q) / det;
        // u and v are the weights of b and c, and a takes the rest, so a point is inside when none
        // of the three is negative. A negative t lies behind the origin.
        if (u < 0 || u > 1 || v < 0 || u + v > 1 || t < 0) continue;
        // Strictly less, so of two triangles at the same distance the lower index stays.
        if (t < bestT) {
            bestT = t;
            bestTri = i;
        }
    }
    return bestTri >= 0;
}

TEST(MeshBvhTest, RaycastAgreesWithEveryTriangleTested) {
    const MeshPtr mesh = BumpyMesh();
    ASSERT_GT(mesh->triangleCount(), 3000);
    const MeshBvh tree(*mesh);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-3, 3);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        // Origins lie between y = 1 and y = 7 and the directions lean downwards, so many rays meet
        // the sheet from above.
        const Vec3 o{spread(rng), spread(rng) + 4, spread(rng)};
        const Vec3 d =
            (Vec3{spread(rng) * 0.5f, -3, spread(rng) * 0.5f} + Vec3{0, spread(rng), 0}).Normalized();
        float refT;
        int refTri;
        const bool refHit = BruteForce(*mesh, o, d, refT, refTri);
        MeshBvh::RayHit hit;
        // No distance limit, and false leaves out back faces, to match the reference.
        const bool treeHit = tree.Raycast(o, d, std::numeric_limits<float>::infinity(), false, hit);
        ASSERT_EQ(treeHit, refHit) << "ray " << i;
        if (!refHit) continue;
        ++hits;
        EXPECT_NEAR(hit.t, refT, 1e-4f) << "ray " << i;
        // On a shared edge two triangles can be hit at the same distance, and either index is
        // right. Once the distances differ by more than 1e-6 the triangle must be the same, and
        // the gap may only be rounding.
        if (std::fabs(hit.t - refT) > 1e-6f) EXPECT_EQ(hit.triangle, refTri) << "ray " << i;
    }
    // Agreement on misses alone would prove little, so a good share of the rays must hit.
    EXPECT_GT(hits, 500);
}

TEST(MeshBvhTest, QueriesFindEveryTriangleInReach) {
    const MeshPtr mesh = BumpyMesh();
    const MeshBvh tree(*mesh);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(-2, 2);
    for (int i = 0; i < 50; ++i) {
        const Vec3 centre{spread(rng), spread(rng) * 0.5f, spread(rng)};
        // Five radii in turn, from 0.05 to 0.45.
        const float radius = 0.05f + static_cast<float>(i % 5) * 0.1f;
        std::vector<int> found;
        tree.QuerySphere(centre, radius, found);
        const std::set<int> got(found.begin(), found.end());
        // A set drops duplicates, so a smaller set means the query returned some triangle more
        // than once.
        EXPECT_EQ(got.size(), found.size()) << "no triangle twice";
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vec3 a, b, c;
            mesh->GetTriangle(t, a, b, c);
            const Vec3 closest = box_sweep::ClosestPointOnTriangle(centre, a, b, c);
            // Checked in one direction: the query may return triangles beyond the radius, but it
            // must not leave out one within it.
            if ((closest - centre).Magnitude() <= radius)
                EXPECT_TRUE(got.count(t)) << "sphere " << i << " triangle " << t;
        }
    }
}

// The tree walk of a box cast may skip triangles only when they cannot be met.
TEST(MeshBvhTest, BoxSweepAgreesWithEveryTriangleTested) {
    World world;
    // The uneven scale and the turn make world distances differ from mesh distances, so a mix-up
    // between the two spaces would show.
    auto& object = MakeMesh("Bumpy", BumpyMesh(), {0.2f, 0.1f, 0}, {10, 20, 5}, {1.2f, 0.8f, 1});
    const auto* collider = object.GetComponent<MeshCollider>();
    const MeshPtr mesh = collider->sharedMesh();
    const Matrix4x4 toWorld = LocalToWorldMatrix(object.transform());
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-2, 2);
    for (int i = 0; i < 200; ++i) {
        BoxSweep sweep{{spread(rng), 4, spread(rng)},
                       {0.15f, 0.1f, 0.2f},
                       Quaternion::Euler({spread(rng) * 20, 0, 0}),
                       Vec3{spread(rng) * 0.3f, -1, spread(rng) * 0.3f}.Normalized(),
                       10};
        const box_sweep::MovingBox moving(sweep);
        // Stays infinite when nothing is met, which makes the comparison with the sweep's limit
        // false below.
        float best = std::numeric_limits<float>::infinity();
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vec3 a, b, c;
            mesh->GetTriangle(t, a, b, c);
            float at;
            Vec3 n;
            // Each triangle gets the full distance, not the best so far, so the reference skips
            // nothing on account of earlier hits.
            if (box_sweep::AgainstTriangle(moving, toWorld.MultiplyPoint3x4(a), toWorld.MultiplyPoint3x4(b),
                                           toWorld.MultiplyPoint3x4(c), sweep.maxDistance, at, n))
                best = std::min(best, at);
        }
        RaycastHit hit;
        const bool found = collider->SweepBox(sweep, hit);
        ASSERT_EQ(found, best <= sweep.maxDistance) << "sweep " << i;
        if (found) EXPECT_NEAR(hit.distance, best, 1e-4f) << "sweep " << i;
    }
}

TEST(MeshBvhTest, TreeFollowsMeshChanges) {
    World world;
    auto mesh = MeshPrimitives::Quad(1, 1);
    auto& object = MakeMesh("Quad", mesh, {0, 0, 5});
    const auto* collider = object.GetComponent<MeshCollider>();
    // Casts once with the mesh in its old place, so a tree kept from then would give wrong answers
    // below. The hit itself is not needed; the temporary lives until the call is done.
    EXPECT_TRUE(collider->Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, *std::make_unique<RaycastHit>()));
    std::vector<Vec3> moved(mesh->vertices().begin(), mesh->vertices().end());
    for (Vec3& v : moved) v.x += 3;
    // The collider is told nothing directly; it has to notice the change through the mesh. The
    // quad now spans x from 2.5 to 3.5, so the old ray misses and one at x = 3 hits.
    mesh->SetVertices(moved);
    RaycastHit hit;
    EXPECT_FALSE(collider->Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    EXPECT_TRUE(collider->Raycast(Ray({3, 0, 0}, {0, 0, 1}), 100, hit));
}

}  // namespace
