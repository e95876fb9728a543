#pragma once

#include <functional>
#include <string>

#include "content/scenes/UiBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Small builders for the authored screens: objects on the UI layer with a rectangle, placed by the
// centred-anchor convention of RectTransform::Place.
namespace scenewidgets {

using content::UiObject;
// A root canvas over the whole screen.
engine::GameObject& Canvas(const std::string& name, int sortingOrder = 0);
engine::ui::Image& ImageObject(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                               engine::Vec2 size, engine::Color color, engine::Vec2 anchor = {0.5f, 0.5f});
// A label that lets taps through to what lies under it.
engine::ui::Text& Label(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, engine::Vec2 anchor = {0.5f, 0.5f});
// A button with a caption; `onClick` is bound to it as it is.
engine::ui::Button& ButtonObject(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                                 engine::Vec2 size, const std::string& caption, std::function<void()> onClick,
                                 engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace scenewidgets
