/*
 * Follows the simulator's shot mode event: shake mode fades the slider in and sends its value to
 * the simulator, another mode fades it out.
 */
#include "simulator/ShakeModeSlider.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"
#include "simulator/SimulatorSceneManager.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
}

void ShakeModeSlider::Awake() {
    canvasGroup = GetComponentHandle<engine::ui::CanvasGroup>();
    slider = GetComponentHandle<engine::ui::Slider>();
    modeChanged_ = SimulatorSceneManager::OnChangeShotMode.SubscribeScoped(
        [this](ShootMode mode) { OnChangeShootMode(mode); });
}

void ShakeModeSlider::OnChangeShootMode(ShootMode mode) {
    const bool shake = mode == ShootMode::Shake;
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) {
        // Without this, quick mode changes could leave two fades pulling the alpha in opposite
        // directions.
        engine::TweenEngine::KillTweensOf(group);
        engine::Tweens::Fade(*group, shake ? 1.0f : 0.0f, kFadeSeconds);
        group->blocksRaycasts = shake;
    }
    if (shake) OnValueChange();
}

void ShakeModeSlider::OnValueChange() {
    SimulatorSceneManager* simulator = SimulatorSceneManager::Instance.get();
    // The value is inverted: with maxValue 1.3, a slider at 1.0 passes 0.3, and one at 0.5 passes
    // 0.8.
    if (simulator && slider) simulator->ChangeShakeDetectionThreshold(maxValue - slider->value());
}
