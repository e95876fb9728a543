/*
 * Builds the basic interface objects. UiObject makes an object with a rectangle, and Backdrop,
 * ImageObject and Label start from it, then stretch or place that rectangle and add an image or a
 * text. ColourSprite stands apart: it makes a picture for such images and touches no scene object.
 */
#include "content/scenes/UiBuilder.h"

#include <memory>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/RectTransform.h"

namespace eui = engine::ui;

namespace content {

engine::GameObject& UiObject(const std::string& name, engine::Transform* parent) {
    auto& object = engine::GameObject::Create(name, parent);
    object.SetLayer(engine::Layers::UI);
    // Added here so that the builders below can use GetComponent's result without a null check.
    object.AddComponent<eui::RectTransform>();
    return object;
}

engine::GameObject& Backdrop(const std::string& name, engine::Transform* parent, engine::Color colour) {
    auto& object = UiObject(name, parent);
    object.GetComponent<eui::RectTransform>()->Stretch();
    object.AddComponent<eui::Image>().SetColor(colour);
    return object;
}

engine::GameObject& ImageObject(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                                engine::Vec2 size, engine::Vec2 anchor, engine::Color colour) {
    auto& object = UiObject(name, parent);
    object.GetComponent<eui::RectTransform>()->Place(position, size, anchor);
    object.AddComponent<eui::Image>().SetColor(colour);
    return object;
}

eui::Text& Label(engine::Transform& parent, const std::string& text) {
    // Named after the parent: a parent called "Play" gets the child "PlayLabel".
    auto& object = UiObject(parent.gameObject().name() + "Label", &parent);
    object.GetComponent<eui::RectTransform>()->Stretch();
    auto& label = object.AddComponent<eui::Text>();
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

eui::SpritePtr ColourSprite(engine::Color colour) {
    // The sprite's rectangle must match this 4 x 4 texture. If Create yields nothing, the caller
    // gets a null pointer.
    auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Color32::FromColor(colour));
    auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    return sprite ? std::make_shared<const engine::Sprite>(*sprite) : nullptr;
}

}  // namespace content
