/*
 * Puts UI widgets together in layers: an object first gets its layer and rectangle, then a place
 * or a stretch over its parent, and last the component the caller gets back. The richer widgets
 * call the simpler ones, so a change to how Object sets up its rectangle reaches them all. Tap
 * handling is settled here too: marks and texts switch their raycast target off, while plain
 * images and backdrops leave it as the component sets it.
 */
#include "content/scenes/Builders.h"

#include <memory>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/RectTransform.h"

namespace eui = engine::ui;

namespace build {

engine::GameObject& Object(const std::string& name, engine::Transform* parent) {
    auto& object = engine::GameObject::Create(name, parent);
    object.SetLayer(engine::Layers::UI);
    object.AddComponent<eui::RectTransform>();
    return object;
}

engine::GameObject& Placed(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Vec2 anchor) {
    auto& object = Object(name, parent);
    // Object has just added the RectTransform, so the pointer is used without a null check.
    object.GetComponent<eui::RectTransform>()->Place(position, size, anchor);
    return object;
}

engine::GameObject& Stretched(const std::string& name, engine::Transform* parent) {
    auto& object = Object(name, parent);
    object.GetComponent<eui::RectTransform>()->Stretch();
    return object;
}

eui::Canvas& Canvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
    auto& canvas = Stretched(name, parent).AddComponent<eui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

eui::Image& Image(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                  engine::Vec2 size, engine::Color colour, engine::Vec2 anchor) {
    auto& image = Placed(name, parent, position, size, anchor).AddComponent<eui::Image>();
    image.SetColor(colour);
    return image;
}

eui::Image& Mark(const std::string& name, engine::Transform* parent, engine::Vec2 position, engine::Vec2 size,
                 engine::Color colour, engine::Vec2 anchor) {
    auto& image = Image(name, parent, position, size, colour, anchor);
    image.raycastTarget = false;
    return image;
}

eui::Image& Backdrop(const std::string& name, engine::Transform* parent, engine::Color colour) {
    auto& image = Stretched(name, parent).AddComponent<eui::Image>();
    image.SetColor(colour);
    return image;
}

namespace {

// Label and Caption both end here, so the rule that a text lets presses through is kept in one
// place.
eui::Text& TextOn(engine::GameObject& object, const std::string& text) {
    auto& label = object.AddComponent<eui::Text>();
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

}  // namespace

eui::Text& Label(const std::string& name, engine::Transform* parent, engine::Vec2 position, engine::Vec2 size,
                 const std::string& text, engine::Vec2 anchor) {
    return TextOn(Placed(name, parent, position, size, anchor), text);
}

eui::Text& Caption(const std::string& name, engine::Transform* parent, const std::string& text) {
    return TextOn(Stretched(name, parent), text);
}

eui::Button& Button(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                    engine::Vec2 size, engine::Color colour, const std::string& caption,
                    engine::Vec2 anchor) {
    auto& face = Image(name, parent, position, size, colour, anchor);
    if (!caption.empty()) {
        // The Rec. 709 luminance weights add up to 1: a white face gives 1 and takes dark ink,
        // pure green gives 0.7152 and does too, pure red gives 0.2126 and takes white. Alpha is
        // left out, so a nearly clear face is judged by its colour alone.
        const float lightness = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
        Caption("Label", &face.transform(), caption)
            .SetColor(lightness > 0.6f ? kDarkInk : engine::Color::White());
    }
    // The button shares an object with its face image, which is what a press lands on once the
    // caption has let it through.
    return face.gameObject().AddComponent<eui::Button>();
}

eui::SpritePtr ColourSprite(engine::Color colour) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Color32::FromColor(colour));
    auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    // When Create yields nothing the result is null, so a caller has to allow for a missing
    // sprite.
    return sprite ? std::make_shared<const engine::Sprite>(*sprite) : nullptr;
}

}  // namespace build
