#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Building blocks of the authored UI: objects on the "UI" layer with a rectangle.
namespace content::ui {

// A rectangle of `size` at `at` from its parent's centre.
engine::GameObject& Widget(const std::string& name, engine::Transform* parent, engine::Vec2 at,
                           engine::Vec2 size);
// A rectangle over the whole of its parent, filled with `colour` (it takes the taps that reach it).
engine::GameObject& Cover(const std::string& name, engine::Transform* parent, engine::Color colour);
// A text that lets taps through.
engine::ui::Text& Label(const std::string& name, engine::Transform& parent, engine::Vec2 at,
                        engine::Vec2 size, std::string text);
// A light button with a label over the whole of it.
engine::ui::Button& LabelledButton(const std::string& name, engine::Transform& parent, engine::Vec2 at,
                                   engine::Vec2 size, std::string label);

}  // namespace content::ui
