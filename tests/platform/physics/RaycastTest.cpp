/*
 * Casts rays at box and mesh colliders and checks whether they hit, where, and which object
 * answers. A test builds its scene with MakeBox and MakeMesh, casts through the static Physics
 * calls, then compares the RaycastHit with hand-worked values or the object's own transform.
 * Neither builders nor casts name a World, so one must be alive before the first object is made.
 * The last test adds a camera and holds its rendered picture against the ray casts pixel by pixel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Scene.h"
#include "platform/engine/World.h"
#include "platform/image/RenderTexture.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

class RaycastTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(RaycastTest, BoxHitPointNormalAndDistance) {
    struct Case {
        const char* name;
        Vec3 position, size, euler;
        Ray ray;
        bool hits;
        Vec3 point, normal;
        float distance;
    };
    // Size is the full edge length, so a box of 2 at z 5 has its front face at 5 - 1 = 4. Cases
    // that should miss leave point, normal and distance empty, as they are not read.
    const Case cases[] = {
        {"front face", {0, 0, 5}, {2, 2, 2}, {}, Ray({0, 0, 0}, {0, 0, 1}), true, {0, 0, 4}, {0, 0, -1}, 4},
        {"off centre",
         {0, 0, 5},
         {2, 2, 2},
         {},
         Ray({0.5f, -0.9f, 0}, {0, 0, 1}),
         true,
         {0.5f, -0.9f, 4},
         {0, 0, -1},
         4},
        {"from above", {0, 0, 0}, {1, 4, 1}, {}, Ray({0, 10, 0}, {0, -1, 0}), true, {0, 2, 0}, {0, 1, 0}, 8},
        {"side face of a long box",
         {3, 0, 0},
         {2, 1, 1},
         {},
         Ray({0, 0, 0}, {1, 0, 0}),
         true,
         {2, 0, 0},
         {-1, 0, 0},
         2},
        // Turned 45 degrees about y: the ray meets the vertical edge at the front.
        {"turned",
         {0, 0, 5},
         {2, 2, 2},
         {0, 45, 0},
         Ray({0, 0, 0}, {0, 0, 1}),
         true,
         {0, 0, 5 - std::sqrt(2.0f)},
         {},
         5 - std::sqrt(2.0f)},
        {"passes beside", {0, 0, 5}, {2, 2, 2}, {}, Ray({1.1f, 0, 0}, {0, 0, 1}), false, {}, {}, 0},
        {"points away", {0, 0, 5}, {2, 2, 2}, {}, Ray({0, 0, 0}, {0, 0, -1}), false, {}, {}, 0},
        {"starts inside", {0, 0, 0}, {2, 2, 2}, {}, Ray({0, 0, 0}, {0, 0, 1}), false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of earlier cases must be gone: the ray of "starts inside" would otherwise run on
        // to the first case's box at z 5 and report a hit.
        World local;
        auto& box = MakeBox("Box", c.position, c.size, c.euler);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
        if (!c.hits) continue;
        ExpectNear(hit.point, c.point);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // A zero normal in the table means it is not compared: the turned box is met on an edge
        // between two faces, and either face's normal would do.
        if (c.normal.SqrMagnitude() > 0) ExpectNear(hit.normal, c.normal);
        EXPECT_EQ(hit.gameObject(), &box);
        EXPECT_EQ(hit.triangleIndex, -1);
    }
}

TEST_F(RaycastTest, ScaledBoxColliderFollowsItsObject) {
    auto& box = MakeBox("Box", {0, 0, 10}, {1, 1, 1});
    box.transform().SetLocalScale({1, 1, 4});
    box.GetComponent<BoxCollider>()->center = {0, 0, -0.25f};  // local, so 1 world unit nearer
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // The centre moves to 10 - 0.25 * 4 = 9 and the half depth is 4 / 2 = 2, so the front face
    // lies at 7. The limit of 6.9 below ends just short of it.
    EXPECT_NEAR(hit.distance, 10 - 1 - 2, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 6.9f)) << "max distance";
}

// Hit texture coordinates must point at the texel under the hit, whatever the object's placement, or
// paint lands beside the brush.
TEST_F(RaycastTest, MeshHitCarriesTriangleWeightsAndTextureCoordinate) {
    struct Case {
        const char* name;
        Vec3 euler, scale;
    };
    const Case cases[] = {{"plain", {}, {1, 1, 1}},
                          {"scaled", {}, {3, 0.5f, 2}},
                          {"turned", {0, 0, 30}, {2, 2, 2}},
                          {"mirrored", {}, {-1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto& quad = MakeMesh("Quad", MeshPrimitives::Quad(1, 1), {0, 0, 5}, c.euler, c.scale);
        for (const Vec2 uv : {Vec2{0.5f, 0.5f}, Vec2{0.1f, 0.8f}, Vec2{0.9f, 0.05f}, Vec2{0.3f, 0.3f}}) {
            // The unit quad spans -0.5 to 0.5 locally, so uv minus 0.5 is the local point. With uv
            // (0.1, 0.8) that is (-0.4, 0.3, 0), which the scaled case puts at (-1.2, 0.15, 5).
            const Vec3 target = quad.transform().TransformPoint({uv.x - 0.5f, uv.y - 0.5f, 0});
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Ray({target.x, target.y, 0}, {0, 0, 1}), hit))
                << uv.x << "," << uv.y;
            ExpectNear(hit.point, target);
            EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-4f);
            EXPECT_NEAR(hit.textureCoord.y, uv.y, 1e-4f);
            // Holds for the mirrored case too: the negative scale reverses the winding in world
            // space, yet the face towards the ray must still count as the front.
            ExpectNear(hit.normal, {0, 0, -1});
            const Vec3 w = hit.barycentricCoordinate;
            EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
            // The uv (0.5, 0.5) lies on the quad's diagonal, where one weight is zero and rounding
            // may push it slightly below.
            EXPECT_GE(std::min({w.x, w.y, w.z}), -1e-5f);
            // The weights rebuild the hit from the triangle's corners.
            Vec3 a, b, cc;
            quad.GetComponent<MeshFilter>()->sharedMesh()->GetTriangle(hit.triangleIndex, a, b, cc);
            ExpectNear(quad.transform().TransformPoint(a * w.x + b * w.y + cc * w.z), target);
        }
    }
}

TEST_F(RaycastTest, MeshIsNotHitFromBehindOrFromInside) {
    MakeMesh("Quad", MeshPrimitives::Quad(1, 1), {0, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1})));
    // A second world leaves the quad behind; it stands at z 5 with its front to the origin and
    // would be hit by the next ray.
    World other;
    MakeMesh("Box", MeshPrimitives::Box({2, 2, 2}), {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
}

TEST_F(RaycastTest, NearestFirstWhateverTheHierarchyOrder) {
    auto& far = MakeBox("Far", {0, 0, 9});
    auto& nearMesh = MakeMesh("NearMesh", MeshPrimitives::Quad(1, 1), {0, 0, 3});
    auto& middle = MakeBox("Middle", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject(), &nearMesh);
    const auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), &nearMesh);
    EXPECT_EQ(all[1].gameObject(), &middle);
    EXPECT_EQ(all[2].gameObject(), &far);
    // The boxes' front faces are at 5.5 and 8.5 and the quad is at 3, so a limit of 7 cuts off Far
    // alone.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 7).size(), 2u);
}

TEST_F(RaycastTest, LayersInactiveDisabledAndDestroyedCollidersAreSkipped) {
    // The objects stand one behind another on the ray, so one that is wrongly kept hides Plain at
    // the end and shows up in the result.
    auto& ignored = MakeBox("IgnoreRaycast", {0, 0, 2});
    ignored.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto& ui = MakeBox("Ui", {0, 0, 3});
    ui.SetLayer(Layers::UI);
    auto& inactive = MakeBox("Inactive", {0, 0, 4});
    inactive.SetActive(false);
    auto& inactiveParent = GameObject::Create("Parent");
    inactiveParent.SetActive(false);
    MakeBox("Child", {0, 0, 4.5f}).transform().SetParent(&inactiveParent.transform());
    auto& disabled = MakeBox("Disabled", {0, 0, 5});
    disabled.GetComponent<BoxCollider>()->SetEnabled(false);
    auto& destroyed = MakeBox("Destroyed", {0, 0, 6});
    // No Step follows, so the collider has to be ignored from the moment Destroy is called.
    GameObject::Destroy(destroyed);
    auto& plain = MakeBox("Plain", {0, 0, 7});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), &ui) << "UI is a default ray-cast layer; got " << hit.gameObject()->name();
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity,
                                 Physics::DefaultRaycastLayers & ~LayerMask::GetMask({"UI"})));
    EXPECT_EQ(hit.gameObject(), &plain) << hit.gameObject()->name();
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject(), &ignored);
    EXPECT_EQ(Physics::RaycastAll(ray, Physics::kInfinity, LayerMask::GetMask({"Water"})).size(), 0u);
    // Default is bit 0 and UI bit 5, giving 1 + 32 = 33; a name that is no layer adds nothing.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nonsense"}), 1 | (1 << 5));
}

TEST_F(RaycastTest, HitHandleReadsAbsentOnceTheColliderIsGone) {
    auto& box = MakeBox("Box", {0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    GameObject::Destroy(box);
    // Step lets the pending destruction finish. The hit outlives the collider, so it must read as
    // empty instead of leading to a dead object.
    world.Step(0);
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST_F(RaycastTest, DegenerateQueriesMeetNothing) {
    MakeBox("Box", {0, 0, 3});
    Ray zero;
    zero.direction = {};
    EXPECT_FALSE(Physics::Raycast(zero));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1.0f));
    auto& flat = MakeBox("Flat", {0, 0, 1});
    // Zero scale in x leaves a sheet with no thickness, nearer than Box and in the ray's own
    // plane. The ray must pass it and reach Box.
    flat.transform().SetLocalScale({0, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Box") << "a zero-scale collider is nothing";
}

// The camera, the rasterizer and the ray cast must agree: the colour drawn at a pixel is the texel the ray
// through that pixel's centre hits, or a brush paints somewhere else than the player sees.
TEST_F(RaycastTest, RayThroughAPixelHitsTheTexelDrawnThere) {
    auto& camObject = GameObject::Create("Camera");
    camObject.transform().SetPosition({0.3f, 0.4f, -3});
    camObject.transform().SetEulerAngles({8, -6, 0});
    Camera& camera = camObject.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.SetTargetTexture(std::make_shared<RenderTexture>(48, 40));

    auto texture = std::make_shared<Texture2D>(16, 16);
    // Colours name their own texel: (3, 5) holds red 48 and green 80. Blue is 77 throughout and
    // marks the part, which the miss branch below relies on.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel32(
                x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 77, 255});
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    // Bilinear filtering would mix neighbouring texels, and the exact comparison below would fail.
    material->filter = FilterMode::Point;
    auto& part = MakeMesh("Part", MeshPrimitives::Box({1.5f, 1.2f, 1}), {0, 0, 0}, {20, 35, 0});
    part.AddComponent<MeshRenderer>(material);
    ASSERT_TRUE(camera.Render());

    int checked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            const Color32 drawn = camera.targetTexture()->ColorBuffer().GetPixel32(x, y);
            RaycastHit hit;
            const bool hitPart = Physics::Raycast(
                camera.ScreenPointToRay({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0}),
                hit);
            if (!hitPart) {
                EXPECT_NE(drawn.b, 77) << x << "," << y;
                continue;
            }
            // Truncation picks the texel: u 0.4 gives 6.4, texel 6. A tx of 6.97 is 0.03 from the
            // border at 7 and is passed over.
            const float tx = hit.textureCoord.x * 16, ty = hit.textureCoord.y * 16;
            // Texel borders are where float rounding may pick either neighbour.
            if (std::fabs(tx - std::round(tx)) < 0.05f || std::fabs(ty - std::round(ty)) < 0.05f) continue;
            EXPECT_EQ(drawn, texture->GetPixel32(static_cast<int>(tx), static_cast<int>(ty)))
                << x << "," << y;
            ++checked;
        }
    }
    // Guards against a run that compares almost nothing because rays miss or borders are skipped:
    // more than 400 of the 48 * 40 = 1920 pixels must have been checked.
    EXPECT_GT(checked, 400);
}

}  // namespace
