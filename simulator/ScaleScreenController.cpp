/*
 * Compares the canvas's own height to width ratio with the reference once, in Awake, and sets the
 * scaler's match value.
 */
#include "simulator/ScaleScreenController.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void ScaleScreenController::Awake() {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    if (!rect || !scaler) return;
    const engine::Rect own = rect->rect();
    if (own.width <= 0) return;
    const float r = own.height / own.width;
    const float reference = HEIGHT_DEFAULT / WIDTH_DEFAULT;
    // The reference is about 1.78: 1080 by 2400 gives 2.22 and match 0, 1536 by 2048 gives 1.33
    // and match 1.
    scaler->matchWidthOrHeight = r > reference ? 0.0f : (r < reference ? 1.0f : 0.5f);
}
