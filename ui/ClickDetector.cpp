#include "ui/ClickDetector.h"

#include "foundation/GameUtility.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {
constexpr float kMaxTravelPixels = 0.05f;
constexpr float kMaxPressSeconds = 0.1f;
}  // namespace

void ClickDetector::OnMouseDown() {
    if (Ozmira::GameUtility::IsPointerOverUIElement()) return;
    clickPos = engine::Input::mousePosition();
    clickTime = static_cast<float>(engine::Time::TimeSinceStart());
}

void ClickDetector::OnMouseUp() {
    // Judged against the last press recorded, which may be an earlier one when this press began over
    // the UI.
    const float travel = (engine::Input::mousePosition() - clickPos).Magnitude();
    const float held = static_cast<float>(engine::Time::TimeSinceStart()) - clickTime;
    if (travel > kMaxTravelPixels || held > kMaxPressSeconds) return;
    clickEvent.Raise();
}
