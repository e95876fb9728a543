/*
 * Checks how a camera maps between screen, ray and world, how it finds its output size and aspect,
 * and which camera counts as the main one. The projection tests build cameras with Make from a
 * CameraCase, so one table covers perspective and orthographic, screen and texture output. Screen
 * points are in pixels, with z as the depth in front of the camera. The round trips test the
 * mappings against each other, while the known projections pin them to hand-worked numbers, since
 * two mappings with the same mistake would still agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/image/RenderTexture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraCase {
    std::string name;
    bool orthographic;
    // Read by Make as half the visible height in world units when orthographic is set, otherwise
    // as the field of view in degrees.
    float sizeOrFov;
    int width, height;  // target texture; 0 renders to the screen
    Vec3 position, euler;
};

class CameraTest : public ::testing::Test {
  protected:
    Camera& Make(const CameraCase& c) {
        auto& object = GameObject::Create("Cam");
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles(c.euler);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = c.orthographic;
        if (c.orthographic)
            camera.orthographicSize = c.sizeOrFov;
        else
            camera.fieldOfView = c.sizeOrFov;
        if (c.width > 0) camera.SetTargetTexture(std::make_shared<RenderTexture>(c.width, c.height));
        return camera;
    }
    World world;
};

const CameraCase kCases[] = {
    {"perspective screen", false, 60, 0, 0, {0, 1, -10}, {0, 0, 0}},
    {"perspective turned", false, 40, 640, 480, {3, -2, 5}, {20, -130, 10}},
    {"wide perspective", false, 100, 300, 900, {0, 0, 0}, {-45, 30, 0}},
    {"orthographic screen", true, 5, 0, 0, {0, 0, -10}, {0, 0, 0}},
    {"orthographic turned", true, 2.5f, 512, 512, {1, 2, 3}, {10, 200, -15}},
};

// What the paint tools and the snapshot rely on: a screen point's ray, followed to any depth and
// projected back, lands on the same screen point; and a world point placed from a screen point comes
// back as that screen point with its depth.
TEST_F(CameraTest, ScreenRayWorldScreenRoundTrips) {
    const Vec3 screens[] = {{0, 0, 0}, {100, 250, 0}, {539.5f, 960, 0}, {1079, 1919, 0}, {20, 470, 0}};
    for (const CameraCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Camera& camera = Make(c);
        for (Vec3 s : screens) {
            // The points suit a tall screen; on smaller targets they are pulled back to the edge.
            // At 640 x 480, (1079, 1919) becomes the corner (640, 480).
            s.x = std::min(s.x, static_cast<float>(camera.pixelWidth()));
            s.y = std::min(s.y, static_cast<float>(camera.pixelHeight()));
            const Ray ray = camera.ScreenPointToRay(s);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            // The origin is on the near plane.
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-3f);
            // Distance runs along the ray, which in perspective is longer than the depth away from
            // the view's centre, so just x and y are compared.
            for (float distance : {1.0f, 7.5f, 42.0f}) {
                const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(back.x, s.x, 0.02f);
                EXPECT_NEAR(back.y, s.y, 0.02f);
            }
            for (float depth : {0.5f, 3.0f, 80.0f}) {
                // Hides the fixture's world inside this loop; the Step further down acts on the
                // fixture's.
                const Vec3 world = camera.ScreenToWorldPoint({s.x, s.y, depth});
                ExpectNear(camera.WorldToScreenPoint(world), {s.x, s.y, depth}, 0.02f);
            }
        }
        GameObject::Destroy(camera.gameObject());
        world.Step(0);
    }
}

TEST_F(CameraTest, KnownProjections) {
    // 90 degrees, square output: the frustum's edge is the 45 degree line.
    Camera& p = Make({"p", false, 90, 200, 200, {0, 0, 0}, {0, 0, 0}});
    ExpectNear(p.WorldToScreenPoint({0, 0, 10}), {100, 100, 10}, 1e-3f);
    // At depth 10 the half height is 10 * tan 45 = 10, so (10, 10) is the top right corner, and x
    // -5 lies halfway to the left edge: 100 - 50 = 50.
    ExpectNear(p.WorldToScreenPoint({10, 10, 10}), {200, 200, 10}, 1e-3f);
    ExpectNear(p.WorldToScreenPoint({-5, 0, 10}), {50, 100, 10}, 1e-3f);
    ExpectNear(p.ScreenPointToRay({100, 100, 0}).direction, {0, 0, 1}, 1e-6f);
    // Orthographic size is half the visible height; the width follows the aspect.
    Camera& o = Make({"o", true, 5, 400, 200, {0, 0, -10}, {0, 0, 0}});
    EXPECT_FLOAT_EQ(o.aspect(), 2.0f);
    // 200 pixels show 2 * 5 = 10 units, 20 pixels a unit, so x 10 lands at 200 + 200 = 400. The
    // depth is 0 - (-10) = 10.
    ExpectNear(o.WorldToScreenPoint({10, 5, 0}), {400, 200, 10}, 1e-3f);
    ExpectNear(o.ScreenToWorldPoint({0, 0, 10}), {-10, -5, 0}, 1e-4f);
    ExpectNear(o.ScreenPointToRay({123, 45, 0}).direction, {0, 0, 1}, 1e-6f);
    // A camera turned half round sees +x on its left.
    Camera& back = Make({"b", false, 90, 200, 200, {0, 0, 0}, {0, 180, 0}});
    EXPECT_LT(back.WorldToScreenPoint({5, 0, -10}).x, 100.0f);
}

TEST_F(CameraTest, OutputSizeAndAspect) {
    Screen::SetResolution(1080, 1920);
    Camera& c = Make({"c", false, 60, 0, 0, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(c.pixelWidth(), 1080);
    EXPECT_EQ(c.pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(c.aspect(), 1080.0f / 1920.0f);
    c.SetTargetTexture(std::make_shared<RenderTexture>(300, 100));
    EXPECT_EQ(c.pixelWidth(), 300);
    EXPECT_FLOAT_EQ(c.aspect(), 3.0f);
    // A set aspect wins over the one derived from the target until ResetAspect returns to 300 /
    // 100 = 3.
    c.SetAspect(0.5f);
    EXPECT_FLOAT_EQ(c.aspect(), 0.5f);
    c.ResetAspect();
    EXPECT_FLOAT_EQ(c.aspect(), 3.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = GameObject::Create("Plain");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    // Hidden and Disabled carry the tag and are created before Main, so a search that forgot
    // either check could return one of them.
    auto& hidden = GameObject::Create("Hidden");
    hidden.SetTag(Camera::kMainCameraTag);
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    auto& disabled = GameObject::Create("Disabled");
    disabled.SetTag(Camera::kMainCameraTag);
    disabled.AddComponent<Camera>().SetEnabled(false);
    auto& main = GameObject::Create("Main");
    main.SetTag(Camera::kMainCameraTag);
    Camera& camera = main.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    GameObject::Destroy(main);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is no longer the main one";
    // Just the untagged camera is left: the others are on an inactive object, disabled or being
    // destroyed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
