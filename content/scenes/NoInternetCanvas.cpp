#include "content/scenes/NoInternetCanvas.h"

#include "content/scenes/UiWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PanelNoInternet.h"

using engine::GameObject;
namespace eui = engine::ui;
namespace ui = content::ui;

GameObject& BuildNoInternetCanvas(engine::Transform* parent) {
    auto& canvas = ui::Widget("NoInternetCanvas", parent, {0, 0}, {0, 0});
    canvas.GetComponent<eui::RectTransform>()->Stretch();
    canvas.AddComponent<eui::Canvas>().sortingOrder = kNoInternetSortingOrder;

    // A dark cover that takes every tap while it shows.
    auto& content = ui::Cover("PanelNoInternet", &canvas.transform(), {0, 0, 0, 0.85f});
    ui::Label("Message", content.transform(), {0, 150}, {900, 200},
              "No internet connection. Please turn on Wi-Fi or mobile data.");
    auto& button = ui::LabelledButton("BtnOk", content.transform(), {0, -150}, {300, 120}, "OK");
    content.SetActive(false);

    auto& panel = canvas.AddComponent<PanelNoInternet>();
    panel._content = content.handle();
    panel._btnOk = button.HandleAs<eui::Button>();
    return canvas;
}
