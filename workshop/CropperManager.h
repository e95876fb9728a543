#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Camera.h"

// Takes pictures of the painted gun: a capture camera of its own, riding on the main camera and looking
// at this object, renders the scene once into a screen-size target.
class CropperManager : public engine::Component, public SceneSingleton<CropperManager> {
  public:
    engine::Handle<engine::Camera> _captureCamera;
    bool _finishCaptureProcess = false;
    // Raised with every picture taken.
    static inline engine::Event<std::shared_ptr<engine::Texture2D>> OnCropImage;

    // Takes a picture and, when it was taken, raises OnCropImage with it.
    void SimpleCropImage();
    // One render of the capture camera, read back into a new texture; none when it fails.
    std::shared_ptr<engine::Texture2D> DoCapturing();
    void CaptureCallback(bool success, const std::string& path);

  protected:
    void Awake() override;
    void Start() override;
};
