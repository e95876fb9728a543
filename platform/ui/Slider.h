#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

// A value between minValue and maxValue, set by code or by pressing and dragging along the slider's
// own rectangle. onValueChanged is raised when the value changes, never for a value that stays.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;
    // Optional visuals: the fill stretches from the start to the value, the handle sits at the value.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamped to the range (rounded first with whole numbers); NaN is ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A new range clamps the value again, with notice.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

  private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(Vec2 screenPosition);
    void UpdateVisuals() const;

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
};

}  // namespace engine::ui
