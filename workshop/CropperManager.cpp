/*
 * Renders the scene through a second camera into an off-screen target and hands the result out as
 * a texture. Start mounts that camera on the main one and aims it at this object; each capture
 * then reads the target back and raises the event only if a picture came out.
 */
#include "workshop/CropperManager.h"

#include <cmath>
#include <exception>

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/image/RenderTexture.h"
#include "platform/ui/Screen.h"

namespace {

constexpr float kDegrees = 57.29577951308232f;

// The world rotation that turns the forward axis toward `direction`, with no roll.
engine::Quaternion LookRotation(engine::Vec3 direction) {
    // The horizontal length keeps the pitch right for any heading: direction (0, 1, 1) gives pitch
    // -45 and yaw 0, and (1, 0, 0) gives pitch 0 and yaw 90.
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return engine::Quaternion::Euler(
        {-std::atan2(direction.y, flat) * kDegrees, std::atan2(direction.x, direction.z) * kDegrees, 0});
}

}  // namespace

void CropperManager::Awake() {
    ApplySingletonConvention(*this);
}

void CropperManager::Start() {
    engine::Camera* capture = _captureCamera.get();
    engine::Camera* main = Ozmira::GameUtility::Camera();
    if (!capture || !main) return;
    engine::Transform& t = capture->transform();
    t.SetParent(&main->transform(), false);
    t.SetLocalPosition(engine::Vec3::Zero());
    // The position must be settled first, because the aim is measured from it.
    t.SetRotation(LookRotation(transform().position() - t.position()));
    // The aim has no roll in world space, but under a tilted main camera the local angles can have
    // some, so local z is zeroed.
    const engine::Vec3 angles = t.localEulerAngles();
    t.SetLocalEulerAngles({angles.x, angles.y, 0});
    t.SetLocalScale(engine::Vec3::One());
}

void CropperManager::SimpleCropImage() {
    if (auto picture = DoCapturing()) OnCropImage.Raise(picture);
}

std::shared_ptr<engine::Texture2D> CropperManager::DoCapturing() {
    engine::Camera* camera = _captureCamera.get();
    if (!camera) return nullptr;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    camera->gameObject().SetActive(true);
    auto target = std::make_shared<engine::RenderTexture>(width, height, 32);
    camera->SetTargetTexture(target);
    std::shared_ptr<engine::Texture2D> picture;
    try {
        camera->Render();
        picture = std::make_shared<engine::Texture2D>(width, height);
        picture->ReadPixels(target->ColorBuffer(), {0, 0, width, height}, 0, 0);
        camera->SetTargetTexture(nullptr);
        camera->gameObject().SetActive(false);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // Drops a texture created before the exception, so callers get null rather than an
        // unfilled picture.
        picture = nullptr;
    }
    target.reset();
    engine::Log::Info("Capture finally");
    return picture;
}

void CropperManager::CaptureCallback(bool success, const std::string& /*path*/) {
    _finishCaptureProcess = success;
}
