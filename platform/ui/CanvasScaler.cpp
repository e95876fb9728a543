#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFactorOf(const GameObject& canvas) {
    // The first scaler not being destroyed, as GetComponent finds it, without its casts: every layout
    // of a root canvas asks.
    const auto* scaler = static_cast<const CanvasScaler*>(
        detail::UiTag::First(canvas, detail::UiKind::CanvasScaler, /*passDestroying=*/true));
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

}  // namespace engine::ui
