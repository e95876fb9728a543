/*
 * Composes named widgets on top of UiObject. Widget places the rectangle, and Cover, Label and
 * LabelledButton all go through it before adding their own components. LabelledButton also uses
 * Label for its caption.
 */
#include "content/scenes/UiWidgets.h"
#include "content/scenes/UiBuilder.h"

#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eui = engine::ui;

namespace content::ui {

engine::GameObject& Widget(const std::string& name, engine::Transform* parent, engine::Vec2 at,
                           engine::Vec2 size) {
    auto& object = UiObject(name, parent);
    object.GetComponent<eui::RectTransform>()->Place(at, size);
    return object;
}

engine::GameObject& Cover(const std::string& name, engine::Transform* parent, engine::Color colour) {
    // The zero position and size are placeholders, since Stretch lays the rectangle out over the
    // parent.
    auto& object = Widget(name, parent, {0, 0}, {0, 0});
    object.GetComponent<eui::RectTransform>()->Stretch();
    object.AddComponent<eui::Image>().SetColor(colour);
    return object;
}

eui::Text& Label(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                 std::string text) {
    auto& label = Widget(name, &parent, at, size).AddComponent<eui::Text>();
    label.SetText(std::move(text));
    label.raycastTarget = false;
    return label;
}

eui::Button& LabelledButton(const std::string& name, engine::Transform& parent, engine::Vec2 at,
                            engine::Vec2 size, std::string label) {
    auto& object = Widget(name, &parent, at, size);
    object.AddComponent<eui::Image>().SetColor({0.95f, 0.95f, 0.95f, 1});
    // The caption has the button's own size and sits at its centre. Label turns its raycastTarget
    // off, so it does not take the taps meant for the button.
    Label("Label", object.transform(), {0, 0}, size, std::move(label)).SetColor(kDarkCaption);
    return object.AddComponent<eui::Button>();
}

}  // namespace content::ui
