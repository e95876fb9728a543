#pragma once

#include <cstdint>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui::detail {

enum class UiKind : std::uint8_t { RectTransform, Canvas, CanvasGroup, RectMask2D, Graphic };

// Marks a component as one of the kinds the UI walks look for, so the walks need no dynamic_cast
// (which dominates their cost). A member of each such class; it lives exactly as long as its component.
class UiTag {
  public:
    UiTag(const Component* component, UiKind kind);
    ~UiTag();
    UiTag(const UiTag&) = delete;
    UiTag& operator=(const UiTag&) = delete;

    // The kind of a tagged component; false for any other.
    static bool Find(const Component* component, UiKind& kind);
    // The object's first component of that kind, or null. Unlike GetComponent it still finds one whose
    // destruction is pending at the end of the frame.
    static Component* First(const GameObject& object, UiKind kind);

  private:
    const Component* component_;
};

}  // namespace engine::ui::detail
