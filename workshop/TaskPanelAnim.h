#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"

// Folds a panel away to a point and back: hidden, the panel lies before the point (pivot on its right
// edge); shown, after it (pivot on its left edge). A toggle while the panel moves is ignored.
class TaskPanelAnim : public engine::Component {
  public:
    enum class States : std::int32_t { Animing = 0, Show = 1, Hide = 2 };

    // Authored: the point the panel moves to, and the arrows that tell which way the next toggle goes.
    engine::Handle<engine::GameObject> bottom;
    engine::Handle<engine::GameObject> upArrow;
    engine::Handle<engine::GameObject> downArrow;
    engine::Handle<engine::ui::RectTransform> rect;

    States CurrentState() const { return currentState; }
    void ChangeState();

  protected:
    void Start() override;

  private:
    void Show();
    void Hide();
    void Slide(engine::Vec2 pivot, States end);
    void ShowArrows();

    States currentState = States::Show;
};
