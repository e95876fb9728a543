#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

// Press feedback: the element grows (or squashes) while a finger is down on it and springs back when
// the finger lifts, on unscaled time.
class PressDetector : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
  public:
    enum class ScaleType : std::int32_t { Normal = 0, Sweet = 1 };

    float timeScaleDown = 0.1f;
    float timeScaleUp = 1;
    ScaleType scaleType = ScaleType::Normal;
    engine::Vec3 normalDownScale{1.1f, 1.1f, 1.1f};
    engine::Vec3 sweetDownScale{1.25f, 0.85f, 1};
    engine::Vec3 downScale{1.25f, 0.85f, 1};
    engine::Ease scaleUpEase = engine::Ease::OutElastic;
    engine::Handle<engine::ui::RectTransform> rect;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

  protected:
    void Start() override;

  private:
    void ScaleTo(engine::Vec3 scale, float seconds, engine::Ease ease);
};
