#include "content/scenes/NoInternetCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PanelNoInternet.h"

using engine::GameObject;
namespace eui = engine::ui;

namespace {

GameObject& UiObject(const char* name, engine::Transform* parent) {
    auto& object = GameObject::Create(name, parent);
    object.SetLayer(engine::Layers::UI);
    object.AddComponent<eui::RectTransform>();
    return object;
}

void Label(const char* text, GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
    auto& object = UiObject("Label", &parent.transform());
    object.GetComponent<eui::RectTransform>()->Place(at, size);
    auto& label = object.AddComponent<eui::Text>();
    label.SetText(text);
    label.raycastTarget = false;
}

}  // namespace

GameObject& BuildNoInternetCanvas(engine::Transform* parent) {
    auto& canvas = UiObject("NoInternetCanvas", parent);
    canvas.GetComponent<eui::RectTransform>()->Stretch();
    canvas.AddComponent<eui::Canvas>().sortingOrder = 150;

    // A dark cover that takes every tap while it shows.
    auto& content = UiObject("PanelNoInternet", &canvas.transform());
    content.GetComponent<eui::RectTransform>()->Stretch();
    content.AddComponent<eui::Image>().SetColor({0, 0, 0, 0.85f});
    Label("No internet connection. Please turn on Wi-Fi or mobile data.", content, {0, 150}, {900, 200});
    auto& ok = UiObject("BtnOk", &content.transform());
    ok.GetComponent<eui::RectTransform>()->Place({0, -150}, {300, 120});
    ok.AddComponent<eui::Image>().SetColor({1, 1, 1, 1});
    auto& button = ok.AddComponent<eui::Button>();
    Label("OK", ok, {0, 0}, {300, 120});
    content.SetActive(false);

    auto& panel = canvas.AddComponent<PanelNoInternet>();
    panel._content = content.handle();
    panel._btnOk = button.HandleAs<eui::Button>();
    return canvas;
}
