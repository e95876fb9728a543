#pragma once

#include <string>

#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The builders every authored screen is put together with. Each takes the new object's name, then its
// parent (nullptr makes a root object), then, for a placed widget, its position and size as
// RectTransform::Place takes them, then what it shows, and last the anchor: the parent's centre unless
// given. Each returns the component it adds, or the object where it adds none. Every object is on the
// "UI" layer with a rectangle.
namespace build {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
// The ink of a text on a light face: a light button, a popup's box.
inline constexpr engine::Color kDarkInk{0.2f, 0.2f, 0.22f, 1};

// An object 100 x 100 at its parent's centre until something places it: a template's root, a holder.
engine::GameObject& Object(const std::string& name, engine::Transform* parent);
// An object of `size` at `position` from the anchor.
engine::GameObject& Placed(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Vec2 anchor = kCentre);
// An object over the whole of its parent.
engine::GameObject& Stretched(const std::string& name, engine::Transform* parent);
// A canvas over the whole of its parent, drawn (and hit) in `sortingOrder`.
engine::ui::Canvas& Canvas(const std::string& name, engine::Transform* parent, int sortingOrder = 0);
// An image of `colour`; it takes the taps that reach it.
engine::ui::Image& Image(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Color colour, engine::Vec2 anchor = kCentre);
// An image that lets taps through to what it marks: a badge, a tick, a state's light.
engine::ui::Image& Mark(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                        engine::Vec2 size, engine::Color colour, engine::Vec2 anchor = kCentre);
// An image of `colour` over the whole of its parent: a backdrop that takes every tap behind it.
engine::ui::Image& Backdrop(const std::string& name, engine::Transform* parent, engine::Color colour);
// A text that lets taps through to what lies under it.
engine::ui::Text& Label(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, engine::Vec2 anchor = kCentre);
// A text over the whole of its parent that lets taps through to what it captions.
engine::ui::Text& Caption(const std::string& name, engine::Transform* parent, const std::string& text);
// An image of `colour` that is a button, with `caption` over the whole of it in a child "Label" (no child
// when the caption is empty), in dark ink on a light face and white on a dark one.
engine::ui::Button& Button(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour, const std::string& caption,
                           engine::Vec2 anchor = kCentre);
// A Button whose click runs `method` of `target` for as long as the target lives, with the click sound
// where `when` puts it (ButtonClick::Bind).
template <class T, class Owner>
engine::ui::Button& Button(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour, const std::string& caption, T& target,
                           void (Owner::*method)(), ButtonClick::ClickSound when,
                           engine::Vec2 anchor = kCentre) {
    auto& button = Button(name, parent, position, size, colour, caption, anchor);
    ButtonClick::Bind(button, target, method, when);
    return button;
}
// A one-colour sprite, for icons.
engine::ui::SpritePtr ColourSprite(engine::Color colour);

}  // namespace build
