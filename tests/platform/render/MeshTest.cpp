/*
 * Checks the built-in shapes and the rules Mesh keeps for its triangle lists. The shape tests run
 * over the table from Shapes, walk the triangles by index and look at winding, normals and texture
 * areas. The later tests mostly build a Mesh by hand, vertices before triangles, because
 * SetTriangles refuses indices that have no vertex.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

using namespace engine;

namespace {

struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    // Set for solids around the origin, where outward means away from it. A plane or quad has no
    // inside, so the facing test skips that check.
    bool closed;
};

std::vector<Shape> Shapes() {
    return {
        {"box",
         [] {
             return MeshPrimitives::Box({2, 1, 3});
         },
         true},
        {"cylinder", [] { return MeshPrimitives::Cylinder(0.5f, 2, 12); }, true},
        {"plane", [] { return MeshPrimitives::Plane(4, 2, 3, 2); }, false},
        {"quad", [] { return MeshPrimitives::Quad(2, 1); }, false},
    };
}

// Twice the signed area: positive when a, b, c run anticlockwise with y up. (0, 0), (1, 0), (0, 1)
// gives 1.
float Area2(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Strictly inside: a texel centre on an edge shared by two triangles of one face belongs to neither.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The point is inside when it is on the same side of all three edges; both signs are accepted,
    // so the winding in texture space does not matter.
    const float d1 = Area2(a, b, p), d2 = Area2(b, c, p), d3 = Area2(c, a, p);
    constexpr float e = 1e-7f;
    return (d1 > e && d2 > e && d3 > e) || (d1 < -e && d2 < -e && d3 < -e);
}

// Front faces must face out (the rasterizer culls by winding, ray casts skip back faces), and the stored
// normals must agree with the winding.
TEST(MeshTest, PrimitivesFaceOutwardAndNormalsAgreeWithWinding) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const MeshPtr mesh = shape.make();
        ASSERT_GT(mesh->triangleCount(), 0);
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vec3 a, b, c;
            mesh->GetTriangle(t, a, b, c);
            const Vec3 front = Vec3::Cross(b - a, c - a);
            ASSERT_GT(front.Magnitude(), 0) << "degenerate triangle " << t;
            const auto tri = mesh->triangles();
            // The normal stored for the triangle's first corner stands for the triangle.
            const Vec3 stored = mesh->normals()[static_cast<size_t>(tri[3 * static_cast<size_t>(t)])];
            EXPECT_GT(Vec3::Dot(front, stored), 0) << "triangle " << t;
            if (shape.closed) {
                EXPECT_GT(Vec3::Dot(front, (a + b + c) * (1.0f / 3)), 0)
                    << "triangle " << t << " faces inward";
            }
        }
    }
}

// A texel belongs to one face only, otherwise paint on one face shows on another.
TEST(MeshTest, PrimitiveTextureRegionsDoNotOverlap) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const MeshPtr mesh = shape.make();
        // One slot for each texel of a 64 x 64 grid, holding the triangle that covers its centre,
        // or -1 while free.
        std::vector<int> owner(64 * 64, -1);
        for (int t = 0; t < mesh->triangleCount(); ++t) {
            Vec2 a, b, c;
            mesh->GetTriangleUVs(t, a, b, c);
            for (Vec2 uv : {a, b, c}) {
                EXPECT_GE(uv.x, 0.0f);
                EXPECT_LE(uv.x, 1.0f);
                EXPECT_GE(uv.y, 0.0f);
                EXPECT_LE(uv.y, 1.0f);
            }
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const Vec2 p{(static_cast<float>(x) + 0.5f) / 64, (static_cast<float>(y) + 0.5f) / 64};
                    if (!PointInTriangle(p, a, b, c) || std::fabs(Area2(a, b, c)) < 1e-9f) continue;
                    int& slot = owner[static_cast<size_t>(y * 64 + x)];
                    EXPECT_EQ(slot, -1)
                        << "texel " << x << "," << y << " in triangles " << slot << " and " << t;
                    slot = t;
                }
            }
        }
    }
}

TEST(MeshTest, BoxHasTheRequestedSize) {
    const MeshPtr box = MeshPrimitives::Box({2, 1, 3});
    EXPECT_EQ(box->bounds().min, (Vec3{-1, -0.5f, -1.5f}));
    EXPECT_EQ(box->bounds().max, (Vec3{1, 0.5f, 1.5f}));
    EXPECT_EQ(box->triangleCount(), 12);
}

TEST(MeshTest, BadTriangleListsAreRefusedAndTheOldOnesStay) {
    // Has to exist before the refusals, so that their errors are counted below.
    LogCapture log;
    Mesh mesh("m");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // In turn: not a multiple of three, an index past the last vertex (2), and a negative one. A
    // refusal must leave Version alone too, as nothing changed.
    const std::vector<int> bad[] = {{0, 1}, {0, 1, 3}, {0, -1, 2}};
    for (const auto& list : bad) {
        const auto before = mesh.Version();
        EXPECT_FALSE(mesh.SetTriangles(list));
        EXPECT_EQ(mesh.triangleCount(), 1);
        EXPECT_EQ(mesh.Version(), before);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    // Fewer vertices than the triangles need drops the triangles rather than leaving them dangling.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_EQ(mesh.triangleCount(), 0);
}

TEST(MeshTest, RecalculateNormalsPointsOutOfTheFront) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    // Cross((0, 1, 0), (1, 0, 0)) is (0, 0, -1), so a front face seen from -z runs clockwise.
    for (const Vec3 n : mesh.normals()) EXPECT_EQ(n, (Vec3{0, 0, -1}));
}

}  // namespace
