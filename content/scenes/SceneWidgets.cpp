/*
 * Builds UI objects one at a time: each function gets a named object from UiObject, sets its
 * RectTransform, adds a component and returns a reference that the caller can go on configuring.
 * ButtonObject is put together from ImageObject for its face and Label for its caption. Canvas
 * passes no parent, so its object is a root.
 */
#include "content/scenes/SceneWidgets.h"

#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eui = engine::ui;

namespace scenewidgets {

engine::GameObject& Canvas(const std::string& name, int sortingOrder) {
    auto& object = UiObject(name, nullptr);
    object.GetComponent<eui::RectTransform>()->Stretch();
    object.AddComponent<eui::Canvas>().sortingOrder = sortingOrder;
    return object;
}

eui::Image& ImageObject(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                        engine::Vec2 size, engine::Color color, engine::Vec2 anchor) {
    auto& object = UiObject(name, &parent);
    object.GetComponent<eui::RectTransform>()->Place(position, size, anchor);
    auto& image = object.AddComponent<eui::Image>();
    image.SetColor(color);
    return image;
}

eui::Text& Label(const std::string& name, engine::Transform& parent, engine::Vec2 position, engine::Vec2 size,
                 const std::string& text, engine::Vec2 anchor) {
    auto& object = UiObject(name, &parent);
    object.GetComponent<eui::RectTransform>()->Place(position, size, anchor);
    auto& label = object.AddComponent<eui::Text>();
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

eui::Button& ButtonObject(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                          engine::Vec2 size, const std::string& caption, std::function<void()> onClick,
                          engine::Vec2 anchor) {
    auto& image = ImageObject(name, parent, position, size, {1, 1, 1, 0.9f}, anchor);
    auto& button = image.gameObject().AddComponent<eui::Button>();
    // An empty function is left out, because calling a std::function without a target throws.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    if (!caption.empty()) {
        // A child of the button's image; since Label takes no taps, a tap on the text reaches the
        // button.
        auto& text = Label("Label", image.transform(), {}, size, caption);
        text.SetColor(content::kDarkCaption);
        // Comes after the Place call inside Label, so the stretched rectangle is the final one.
        text.gameObject().GetComponent<eui::RectTransform>()->Stretch();
    }
    return button;
}

}  // namespace scenewidgets
