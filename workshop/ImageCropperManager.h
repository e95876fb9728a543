#pragma once

#include <memory>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Camera.h"

// Cuts a square picture of the region between two markers as the main camera sees it: an orthographic
// capture camera of its own, centred on a target, renders it once, and the picture is delivered at
// 512 x 512.
class ImageCropperManager : public engine::Component, public SceneSingleton<ImageCropperManager> {
  public:
    static constexpr int kSide = 512;
    // Where the capture camera stands along z, looking down +z at the target.
    static constexpr float kCameraZ = -10;

    engine::Handle<engine::GameObject> captureCornerPoint;
    engine::Handle<engine::GameObject> bottomCornerPoint;
    engine::Handle<engine::GameObject> targetCrop;
    engine::Handle<engine::Camera> _captureCamera;
    std::shared_ptr<engine::Texture2D> ori_Texture;
    bool _isCapturing = false;
    bool _finishCaptureProcess = false;
    // Raised with every picture cut.
    static inline engine::Event<std::shared_ptr<engine::Texture2D>> OnCropImage;

    // Cuts a picture and, when one was cut, raises OnCropImage with it.
    void SimpleCropImage();
    // The 512 x 512 picture, or none when it cannot be cut (markers on one pixel, no camera).
    std::shared_ptr<engine::Texture2D> DoCapturing();
    void CaptureCallback(bool success, const std::string& path);
    // The side of the square render: the screen distance of the markers' points, truncated.
    static int CropSide(engine::Vec3 p1, engine::Vec3 p2);

  protected:
    void Awake() override;
};
