#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui::detail {

enum class UiKind : std::uint8_t { RectTransform, Canvas, CanvasGroup, RectMask2D, Graphic, CanvasScaler };

// Marks a component as one of the kinds the UI walks look for, so the walks need no dynamic_cast
// (which dominates their cost). A member of each such class; it lives exactly as long as its component.
class UiTag {
  public:
    UiTag(Component* component, UiKind kind) : component_(component) {
        engine::detail::KindMark::Set(*component, static_cast<std::uint8_t>(kind) + 1);
    }
    ~UiTag() { engine::detail::KindMark::Set(*component_, 0); }
    UiTag(const UiTag&) = delete;
    UiTag& operator=(const UiTag&) = delete;

    // The kind of a tagged component; false for any other.
    static bool Find(const Component* component, UiKind& kind) {
        const std::uint8_t mark = engine::detail::KindMark::Of(*component);
        if (mark == 0) return false;
        kind = static_cast<UiKind>(mark - 1);
        return true;
    }
    // The object's first component of that kind, or null. Unlike GetComponent it still finds one whose
    // destruction is pending at the end of the frame, unless told to pass those by.
    static Component* First(const GameObject& object, UiKind kind, bool passDestroying = false);

  private:
    Component* component_;
};

}  // namespace engine::ui::detail
