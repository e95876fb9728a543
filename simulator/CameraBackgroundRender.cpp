#include "simulator/CameraBackgroundRender.h"

#include "platform/ui/Screen.h"

void CameraBackgroundRender::Start() {
    // Of several front cameras the last one listed wins.
    for (const engine::WebCamDevice& device : engine::WebCam::devices()) {
        if (device.isFrontFacing)
            _backCam = std::make_shared<engine::WebCamTexture>(device.name, engine::Screen::width(),
                                                               engine::Screen::height());
    }
    if (!_backCam) return;
    if (_rawImage) _rawImage->SetTexture(_backCam->texture());
    // The feed plays once the player allows the camera.
    engine::WebCam::RequestPermission([feed = std::weak_ptr<engine::WebCamTexture>(_backCam)](bool granted) {
        if (auto live = feed.lock(); live && granted) live->Play();
    });
}

void CameraBackgroundRender::Update() {
    if (!_backCam || !_canvasRect || !_rawImageRect) return;
    // No picture yet (capture not started): nothing to fit, and no aspect to divide by.
    if (_backCam->height() <= 0) return;
    const engine::Rect canvas = _canvasRect->rect();
    const float w = canvas.width;
    const float h = canvas.height;
    const float ratio = static_cast<float>(_backCam->width()) / static_cast<float>(_backCam->height());
    if (h * ratio >= w)
        _rawImageRect->SetSizeDelta({h * ratio, h});
    else
        _rawImageRect->SetSizeDelta({w, w / ratio});
}

void CameraBackgroundRender::OnDestroy() {
    if (_backCam) _backCam->Stop();
}
