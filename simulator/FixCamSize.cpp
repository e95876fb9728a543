/*
 * Rescales from the size captured on waking, so repeated updates do not compound.
 */
#include "simulator/FixCamSize.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

void FixCamSize::Awake() {
    auto* own = gameObject().GetComponent<engine::Camera>();
    if (!own) return;
    cam = own->HandleAs<engine::Camera>();
    defaultSize = own->orthographicSize;
    UpdateCamSize();
}

void FixCamSize::UpdateCamSize() {
    if (!cam || engine::Screen::width() <= 0) return;
    const float screenRatio =
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // Size 5 on a 1080 x 2400 screen gives 5 * 0.5625 * 2.2222 = 6.25: more height, same width.
    cam->orthographicSize = defaultSize * (DefaultWidth / DefaultHeight) * screenRatio;
}
