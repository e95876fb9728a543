/*
 * Checks how a square picture is cut from the scene between marker objects and handed out through
 * an event. The fixture builds a cropper with its own switched-off camera and three markers, and
 * collects each delivered picture, so a test just calls SimpleCropImage and looks at the list and
 * at the camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/ui/BootedGame.h"
#include "workshop/ImageCropperManager.h"

namespace {

// A cropper in the painting scene, whose main camera looks at the gun.
class ImageCropper : public BootedGame {
  public:
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
        auto& object = engine::GameObject::Create("ImageCropperManager");
        cropper = &object.AddComponent<ImageCropperManager>();
        auto& camera = engine::GameObject::Create("CropCamera");
        cropper->_captureCamera = camera.AddComponent<engine::Camera>().HandleAs<engine::Camera>();
        camera.SetActive(false);
        // The two corners lie 2 apart in x and 2 in y, so their diagonal is the square root of 8,
        // about 2.83. The target starts midway between them.
        cropper->captureCornerPoint = Marker("Corner", {-1, 1, 0});
        cropper->bottomCornerPoint = Marker("Bottom", {1, -1, 0});
        cropper->targetCrop = Marker("Target", {0, 0, 0});
        // The event is static and outlives the fixture. The subscription member is declared after
        // `delivered` and destroyed first, so no picture reaches a list that is gone.
        subscription = ImageCropperManager::OnCropImage.SubscribeScoped(
            [this](std::shared_ptr<engine::Texture2D> picture) { delivered.push_back(std::move(picture)); });
    }

    static engine::Handle<engine::GameObject> Marker(const char* name, engine::Vec3 at) {
        auto& marker = engine::GameObject::Create(name);
        marker.transform().SetPosition(at);
        return marker.handle();
    }

    ImageCropperManager* cropper = nullptr;
    std::vector<std::shared_ptr<engine::Texture2D>> delivered;
    engine::Event<std::shared_ptr<engine::Texture2D>>::Subscription subscription;
};

TEST(CropSide, IsTheScreenDistanceTruncated) {
    EXPECT_EQ(ImageCropperManager::CropSide({100, 100, 5}, {400, 100, 9}), 300);
    // Depth plays no part, and 299.9 is cut to 299 rather than rounded up.
    EXPECT_EQ(ImageCropperManager::CropSide({100, 100, 5}, {399.9f, 100, 9}), 299);
    EXPECT_EQ(ImageCropperManager::CropSide({0, 0, 0}, {180, 240, 0}), 300);
}

TEST_F(ImageCropper, DeliversASquareOf512AndLeavesTheCameraOff) {
    cropper->SimpleCropImage();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]->Width(), 512);
    EXPECT_EQ(delivered[0]->Height(), 512);
    EXPECT_FALSE(cropper->_captureCamera->gameObject().activeSelf());
    EXPECT_FALSE(cropper->_captureCamera->targetTexture());
    EXPECT_TRUE(log.Contains("Capture finally"));
    // Half of the corners' diagonal: 2.83 / 2, about 1.41.
    EXPECT_FLOAT_EQ(cropper->_captureCamera->orthographicSize, std::sqrt(8.0f) * 0.5f);
}

TEST_F(ImageCropper, MovingTheTargetMovesTheRegionNotItsSize) {
    cropper->targetCrop->transform().SetPosition({3, -2, 0});
    cropper->SimpleCropImage();
    ASSERT_EQ(delivered.size(), 1u);
    // The camera takes x and y from the target but keeps its own fixed depth.
    const engine::Vec3 at = cropper->_captureCamera->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, -2);
    EXPECT_FLOAT_EQ(at.z, ImageCropperManager::kCameraZ);
    EXPECT_EQ(delivered[0]->Width(), 512);
}

// Markers on one pixel: an error in the log and no picture (it crashed).
TEST_F(ImageCropper, MarkersOnOnePixelCutNothing) {
    // Both handles now name one marker, so the side of the crop comes out as 0.
    cropper->bottomCornerPoint = cropper->captureCornerPoint;
    cropper->SimpleCropImage();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing is cut"));
}

}  // namespace
