#pragma once

#include <memory>

#include "platform/camera/WebCam.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

// Shows the front camera's feed behind the interface, covering the whole canvas at the feed's aspect.
class CameraBackgroundRender : public engine::Component {
  public:
    bool _isTest = false;
    engine::Handle<engine::ui::RectTransform> _canvasRect;
    engine::Handle<engine::ui::RectTransform> _rawImageRect;
    engine::Handle<engine::ui::RawImage> _rawImage;
    std::shared_ptr<engine::WebCamTexture> _backCam;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
