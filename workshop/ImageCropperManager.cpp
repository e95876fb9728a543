/*
 * Cuts a square picture with a second camera and hands it out through an event. SimpleCropImage
 * raises OnCropImage only when DoCapturing returns a picture, so listeners are not called with
 * null. DoCapturing measures the two markers twice: their distance on the screen sets the pixel
 * side of the render, and their distance in the world sets how much the capture camera sees.
 */
#include "workshop/ImageCropperManager.h"

#include <cmath>
#include <exception>

#include "foundation/GameUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/image/RenderTexture.h"

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

void ImageCropperManager::Awake() {
    ApplySingletonConvention(*this);
}

void ImageCropperManager::SimpleCropImage() {
    if (auto picture = DoCapturing()) OnCropImage.Raise(picture);
}

std::shared_ptr<engine::Texture2D> ImageCropperManager::DoCapturing() {
    engine::Camera* main = engine::Camera::main();
    engine::Camera* camera = _captureCamera.get();
    if (!main || !camera || !captureCornerPoint || !bottomCornerPoint || !targetCrop) {
        engine::Log::Error("ImageCropperManager: the cameras or the markers are missing");
        return nullptr;
    }
    const engine::Vec3 corner = captureCornerPoint->transform().position();
    const engine::Vec3 bottom = bottomCornerPoint->transform().position();
    const engine::Vec3 p1 = main->WorldToScreenPoint(corner);
    const engine::Vec3 p2 = main->WorldToScreenPoint(bottom);
    // Markers at screen points (100, 100) and (400, 500) lie 300 and 400 pixels apart, which gives
    // a side of 500.
    const int side = CropSide(p1, p2);
    // Markers on one pixel leave nothing to cut.
    if (side <= 0) {
        engine::Log::Error("ImageCropperManager: the markers meet on the screen; nothing is cut");
        return nullptr;
    }
    const engine::Vec3 target = targetCrop->transform().position();
    camera->transform().SetPosition({target.x, target.y, kCameraZ});
    camera->SetAspect(1);
    camera->orthographic = true;
    // The size is half the height of the view, so markers 6 units apart give 3. With the aspect of
    // 1 the view is equally wide, matching the square render target.
    camera->orthographicSize = Distance(corner, bottom) * 0.5f;

    camera->gameObject().SetActive(true);
    auto renderTarget = std::make_shared<engine::RenderTexture>(side, side, 32);
    camera->SetTargetTexture(renderTarget);
    std::shared_ptr<engine::Texture2D> picture;
    try {
        camera->Render();
        engine::Texture2D square(side, side);
        // Read at the render's own side first and scaled afterwards, so the result is kSide wide
        // whatever the markers' distance.
        square.ReadPixels(renderTarget->ColorBuffer(), {0, 0, side, side}, 0, 0);
        picture = std::make_shared<engine::Texture2D>(GameUtils::Resize(square, kSide, kSide));
        camera->SetTargetTexture(nullptr);
        camera->gameObject().SetActive(false);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        picture = nullptr;
    }
    renderTarget.reset();
    engine::Log::Info("Capture finally");
    return picture;
}

int ImageCropperManager::CropSide(engine::Vec3 p1, engine::Vec3 p2) {
    // Depth is left out, since only the distance on the screen counts. A distance of 0.9 becomes
    // 0, which DoCapturing refuses.
    return static_cast<int>(std::hypot(p1.x - p2.x, p1.y - p2.y));
}

void ImageCropperManager::CaptureCallback(bool success, const std::string& /*path*/) {
    _finishCaptureProcess = success;
}
