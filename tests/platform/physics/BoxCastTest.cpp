/*
 * Casts boxes through small scenes and checks which colliders they meet, at what distance, and
 * with what normal and contact point. Sizes passed to the casts are half extents, and a distance
 * is how far the box's centre travels until first contact, so the box's own reach is already taken
 * off. The tests go from single box targets to meshes, then to order and filtering among several
 * colliders, and end with a cast built from a camera ray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Scene.h"
#include "platform/engine/World.h"
#include "platform/image/RenderTexture.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

class BoxCastTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(BoxCastTest, FirstContactAgainstBoxes) {
    // Half the diagonal of a unit square, about 0.707: how far a unit box turned by 45 degrees
    // reaches along an axis.
    const float r2 = std::sqrt(2.0f) / 2;
    struct Case {
        const char* name;
        Vec3 position, euler;
        Vec3 castEuler;
        float maxDistance;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // The straight case: the target's front is at 5 - 0.5 = 4.5 and the box's front starts at 0.5,
    // which leaves 4. Sideways the reaches add up to 1, so 0.9 hits and 1.1 misses; turning the
    // cast box raises that to about 1.207 and 1.1 hits. The turned target's edge is at 5 - 0.707,
    // giving 4.5 - r2. A box that overlaps at the start reports distance 0 and a normal against
    // the cast, and the distance limit is inclusive.
    const Case cases[] = {
        {"straight ahead", {0, 0, 5}, {}, {}, Physics::kInfinity, true, 4, {0, 0, -1}},
        {"beside the line, within the box's reach",
         {0.9f, 0, 5},
         {},
         {},
         Physics::kInfinity,
         true,
         4,
         {0, 0, -1}},
        {"just out of reach", {1.1f, 0, 5}, {}, {}, Physics::kInfinity, false, 0, {}},
        {"target turned 45 degrees: its edge comes first",
         {0, 0, 5},
         {0, 45, 0},
         {},
         Physics::kInfinity,
         true,
         4.5f - r2,
         {}},
        {"cast turned 45 degrees reaches further sideways",
         {1.1f, 0, 5},
         {},
         {0, 0, 45},
         Physics::kInfinity,
         true,
         4,
         {0, 0, -1}},
        {"overlapping at the start", {0, 0, 0.5f}, {}, {}, Physics::kInfinity, true, 0, {0, 0, -1}},
        {"behind", {0, 0, -5}, {}, {}, Physics::kInfinity, false, 0, {}},
        {"beyond the distance", {0, 0, 5}, {}, {}, 3.9f, false, 0, {}},
        {"at the distance", {0, 0, 5}, {}, {}, 4.0f, true, 4, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto& target = MakeBox("Target", c.position, Vec3::One(), c.euler);
        const auto hits = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1},
                                              Quaternion::Euler(c.castEuler), c.maxDistance);
        // Stops the test on a wrong count, since the checks below read the first hit.
        ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
        if (!c.hits) continue;
        EXPECT_EQ(hits[0].gameObject(), &target);
        EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f);
        // A zero normal in the table means it is not checked, as for the contact with an edge.
        if (c.normal.SqrMagnitude() > 0) ExpectNear(hits[0].normal, c.normal);
    }
}

TEST_F(BoxCastTest, ContactPointLiesOnTheTargetUnderTheBox) {
    MakeBox("Target", {0.3f, 0.2f, 5}, {2, 2, 2});
    // The direction has length 2 but distances stay in world units: 4 - 0.25 = 3.75, not half of
    // that.
    const auto hits = Physics::BoxCastAll({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {0, 0, 2});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 3.75f, 1e-4f);
    // The box's whole front lands on the face at z = 4. The point expected is the middle of the
    // touching area, not the target's centre at (0.3, 0.2).
    ExpectNear(hits[0].point, {0, 0, 4});
}

// A box catches what a thin ray passes beside: the spray sound's hit test relies on this margin.
TEST_F(BoxCastTest, MeshesAreMetByTheBoxBesideTheRayAndFromEitherSide) {
    auto& quad = MakeMesh("Quad", MeshPrimitives::Quad(1, 1), {0, 0, 5});
    const Vec3 half{0.15f, 0.15f, 0.15f};
    // The quad ends at x = 0.5, so a ray at 0.6 misses. The box reaches back to 0.45 and hits,
    // while from 0.66 it reaches only 0.51.
    EXPECT_FALSE(Physics::Raycast(Ray({0.6f, 0, 0}, {0, 0, 1})));
    auto hits = Physics::BoxCastAll({0.6f, 0, 0}, half, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), &quad);
    EXPECT_NEAR(hits[0].distance, 4.85f, 1e-4f);
    EXPECT_GE(hits[0].triangleIndex, 0);
    EXPECT_EQ(Physics::BoxCastAll({0.66f, 0, 0}, half, {0, 0, 1}).size(), 0u);
    hits = Physics::BoxCastAll({0, 0, 10}, half, {0, 0, -1});
    ASSERT_EQ(hits.size(), 1u) << "box casts meet back faces too";
    EXPECT_NEAR(hits[0].distance, 4.85f, 1e-4f);
}

TEST_F(BoxCastTest, EveryColliderOnceNearestFirstWithTheUsualFilters) {
    // Created before the nearer box, so the expected order cannot come from the order of creation.
    auto& meshBox =
        MakeMesh("MeshBox", MeshPrimitives::Box({1, 1, 1}), {0, 0, 8});  // twelve triangles, one hit
    auto& nearBox = MakeBox("NearBox", {0.2f, 0, 3});
    auto& hidden = MakeBox("Hidden", {0, 0, 4});
    hidden.SetActive(false);
    auto& ignored = MakeBox("Ignored", {0, 0, 5});
    ignored.SetLayer(LayerMask::IgnoreRaycast);
    // Its lower side is at y = 2.5, well above the 0.5 the cast box reaches.
    auto& side = MakeBox("Side", {0, 3, 6});
    const auto hits = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1});
    // The near box does not block the cast: the mesh behind it is reported too, at 7.5 - 0.5 = 7.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject(), &nearBox);
    EXPECT_EQ(hits[1].gameObject(), &meshBox);
    EXPECT_NEAR(hits[1].distance, 7, 1e-4f);
    (void)side;
    // A zero direction cannot be normalized; the result is no hits, not even for a box in the way.
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}).size(), 0u) << "no direction";
    RaycastHit first;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, first));
    EXPECT_EQ(first.gameObject(), &nearBox);
}

// The hit test of the painting scene: a box from the camera's position along the pointer's ray.
TEST_F(BoxCastTest, BoxFromTheCameraAlongThePointerRayFindsThePart) {
    auto& camObject = GameObject::Create("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetTargetTexture(std::make_shared<RenderTexture>(1080, 1920));
    // Turned by 90 degrees, the cylinder lies along x with its top at about y = 0.2. The ray
    // passes near y = 0.3, a gap the box's half extent of 0.15 bridges.
    auto& part = MakeMesh("Barrel", MeshPrimitives::Cylinder(0.2f, 3, 16), {1, 0, 0}, {0, 0, 90});
    const Vec3 onScreen = camera.WorldToScreenPoint({1, 0.3f, 0});  // a little above the barrel's top
    // Projecting to the screen and back gives a ray from the camera through the chosen world
    // point, with no pixel position written into the test.
    const Ray ray = camera.ScreenPointToRay(onScreen);
    EXPECT_FALSE(Physics::Raycast(ray));
    const auto hits =
        Physics::BoxCastAll(camObject.transform().position(), {0.15f, 0.15f, 0.15f}, ray.direction);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), &part);
}

}  // namespace
