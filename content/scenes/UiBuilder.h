#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Small pieces the scene builders lay interfaces out with.
namespace content {

// An object on the "UI" layer with a rectangle (100 x 100 at its parent's centre until placed).
engine::GameObject& UiObject(const std::string& name, engine::Transform* parent);
// A stretched image: a backdrop that also takes every tap behind it.
engine::GameObject& Backdrop(const std::string& name, engine::Transform* parent, engine::Color colour);
// An image at a place: Place's anchored position, size and anchor.
engine::GameObject& ImageObject(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                                engine::Vec2 size, engine::Vec2 anchor, engine::Color colour);
// A stretched text that lets taps through to what it labels.
engine::ui::Text& Label(engine::Transform& parent, const std::string& text);
// The ink of a caption on a light button.
inline constexpr engine::Color kDarkCaption{0.2f, 0.2f, 0.22f, 1};
// A one-colour sprite, for icons.
engine::ui::SpritePtr ColourSprite(engine::Color colour);

}  // namespace content
