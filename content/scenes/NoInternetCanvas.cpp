/*
 * Builds the no-internet panel, a dark cover with a message and an OK button, and gives its
 * controller handles to the cover and the button. No click action is bound here.
 */
#include "content/scenes/NoInternetCanvas.h"

#include "content/scenes/Builders.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/PanelNoInternet.h"

using engine::GameObject;
namespace eui = engine::ui;

GameObject& BuildNoInternetCanvas(engine::Transform* parent) {
    auto& canvas = build::Canvas("NoInternetCanvas", parent, kNoInternetSortingOrder).gameObject();

    // A dark cover that takes every tap while it shows.
    auto& content = build::Backdrop("PanelNoInternet", &canvas.transform(), {0, 0, 0, 0.85f}).gameObject();
    build::Label("Message", &content.transform(), {0, 150}, {900, 200},
                 "No internet connection. Please turn on Wi-Fi or mobile data.");
    auto& button =
        build::Button("BtnOk", &content.transform(), {0, -150}, {300, 120}, {0.95f, 0.95f, 0.95f, 1}, "OK");
    content.SetActive(false);

    // The controller sits on the canvas, not on the cover: the cover starts inactive, and a
    // component on it would be switched off along with it.
    auto& panel = canvas.AddComponent<PanelNoInternet>();
    panel._content = content.handle();
    panel._btnOk = button.HandleAs<eui::Button>();
    return canvas;
}
