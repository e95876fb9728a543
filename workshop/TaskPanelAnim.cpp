/*
 * Both directions move the panel to the same point; only the pivot set beforehand decides which
 * side of the point it ends on. The state stays Animing until the tween completes, which is what
 * makes ChangeState ignore toggles in between.
 */
#include "workshop/TaskPanelAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float kSlideSeconds = 0.35f;

}  // namespace

void TaskPanelAnim::Start() {
    if (auto* own = gameObject().GetComponent<engine::ui::RectTransform>())
        rect = own->HandleAs<engine::ui::RectTransform>();
    currentState = States::Show;
    ShowArrows();
}

void TaskPanelAnim::ChangeState() {
    if (currentState == States::Hide)
        Show();
    else if (currentState == States::Show)
        Hide();
}

void TaskPanelAnim::Hide() {
    Slide({1, 0.5f}, States::Hide);
}

void TaskPanelAnim::Show() {
    Slide({0, 0.5f}, States::Show);
}

void TaskPanelAnim::Slide(engine::Vec2 pivot, States end) {
    const engine::GameObject* to = bottom.get();
    // Returns before the state changes, so without a target the panel isn't left stuck in Animing.
    if (!to) return;
    currentState = States::Animing;
    if (engine::ui::RectTransform* own = rect.get()) own->SetPivot(pivot);
    engine::Tweens::Move(transform(), to->transform().position(), kSlideSeconds)
        .OnComplete([self = HandleAs<TaskPanelAnim>(), end] {
            if (!self) return;
            self->currentState = end;
            // The arrows switch only now; during the move they still show the previous state.
            self->ShowArrows();
        });
}

void TaskPanelAnim::ShowArrows() {
    if (upArrow) upArrow->SetActive(currentState == States::Hide);
    if (downArrow) downArrow->SetActive(currentState == States::Show);
}
