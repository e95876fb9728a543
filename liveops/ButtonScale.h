#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace Quivra::Rate {

// Grows a button while it is pressed and the pointer is over it, on unscaled time, at a steady speed.
class ButtonScale : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler {
  public:
    engine::Handle<engine::GameObject> _tfTarget;  // its own object when empty
    engine::Vec2 _scaleValue{1, 1.1f};             // the normal and the pressed uniform scale
    float _scaleSpeed = 1;                         // scale units a second
    bool _playSound = true;                        // not read by the game

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ScaleTo(float scale);

    bool _isDown = false;
    engine::Tween _tween;
};

}  // namespace Quivra::Rate
