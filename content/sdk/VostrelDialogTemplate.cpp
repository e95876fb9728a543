#include "content/sdk/VostrelDialogTemplate.h"

#include <functional>

#include "content/scenes/UiBuilder.h"
#include "foundation/ButtonClick.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/PopupController.h"
#include "sdk/RateController.h"
#include "sdk/VostrelPopup.h"

using content::UiObject;
using engine::GameObject;
using engine::Transform;

namespace eui = engine::ui;
using Vostrel::PopupController;
using Vostrel::PopupType;

namespace {

// What each panel says and offers. The actions a panel can bind: close the dialog, quit, reload the
// scene, update from the store.
enum class Action { Close, Quit, Reload, Update };

struct DialogPanel {
    PopupType type;
    const char* title;
    const char* text;
    bool isCloseable;
    std::vector<std::pair<const char*, Action>> buttons;
};

const std::vector<DialogPanel>& Panels() {
    static const std::vector<DialogPanel> panels = {
        {PopupType::SIMPLE,
         "Thank you!",
         "Your feedback helps us make the game better.",
         true,
         {{"ButtonOk", Action::Close}}},
        {PopupType::LACK_OF_RESOURCE,
         "Not enough",
         "You do not have enough for this yet.",
         true,
         {{"ButtonOk", Action::Close}}},
        {PopupType::PROGRESS, "Please wait", "Working on it...", false, {}},
        {PopupType::CONFIRM_PURCHASED,
         "Purchase complete",
         "Enjoy your new item!",
         true,
         {{"ButtonOk", Action::Close}}},
        {PopupType::BONUS, "Bonus!", "A bonus is waiting for you.", true, {{"ButtonOk", Action::Close}}},
        {PopupType::REWARD, "Reward", "You earned a reward.", true, {{"ButtonOk", Action::Close}}},
        {PopupType::RATE, "Enjoying the game?", "Tap the stars to rate us.", true, {}},
        {PopupType::UPDATE,
         "Update available",
         "A new version of the game is ready in the store.",
         false,
         {{"ButtonUpdate", Action::Update}}},
        {PopupType::CONNECTION_REQUIRED,
         "No connection",
         "The game needs an internet connection.",
         false,
         {{"ButtonRetry", Action::Reload}, {"ButtonQuit", Action::Quit}}},
    };
    return panels;
}

GameObject& Label(const std::string& name, Transform& parent, const std::string& text,
                  engine::Vec2 position) {
    auto& label = UiObject(name, &parent);
    label.GetComponent<eui::RectTransform>()->Place(position, {720, 120});
    auto& widget = label.AddComponent<eui::Text>();
    widget.SetText(text);
    widget.raycastTarget = false;
    return label;
}

GameObject& ButtonObject(const std::string& name, Transform& parent, engine::Vec2 position, engine::Vec2 size,
                         std::function<void()> action) {
    auto& object = UiObject(name, &parent);
    object.GetComponent<eui::RectTransform>()->Place(position, size);
    object.AddComponent<eui::Image>().SetColor({0.95f, 0.75f, 0.2f, 1});
    ButtonClick::AddListener(object.AddComponent<eui::Button>(), std::move(action));
    return object;
}

std::function<void()> Bind(engine::Handle<PopupController> controller, Action action) {
    return [controller, action] {
        if (!controller) return;
        switch (action) {
            case Action::Close:
                return controller->OnClose();
            case Action::Quit:
                return controller->CloseApplication();
            case Action::Reload:
                return controller->ResetScene();
            case Action::Update:
                return controller->UpdateClick();
        }
    };
}

// Five stars and the submit button; all stars start unlit.
void BuildRatingRow(GameObject& panel) {
    auto& rate = panel.AddComponent<Vostrel::RateController>();
    for (int i = 0; i < 5; ++i) {
        auto& star = UiObject("Star" + std::to_string(i + 1), &panel.transform());
        star.GetComponent<eui::RectTransform>()->Place({-240.0f + 120.0f * static_cast<float>(i), 0},
                                                       {100, 100});
        star.AddComponent<eui::Image>().SetColor({0, 0, 0, 0});
        auto& handler = star.AddComponent<Vostrel::RateItemHandler>();
        auto& lit = UiObject("On", &star.transform());
        lit.GetComponent<eui::RectTransform>()->Stretch();
        auto& litImage = lit.AddComponent<eui::Image>();
        litImage.SetColor({1, 0.85f, 0.1f, 1});
        litImage.raycastTarget = false;
        lit.SetActive(false);
        auto& unlit = UiObject("Off", &star.transform());
        unlit.GetComponent<eui::RectTransform>()->Stretch();
        auto& unlitImage = unlit.AddComponent<eui::Image>();
        unlitImage.SetColor({0.4f, 0.4f, 0.4f, 1});
        unlitImage.raycastTarget = false;
        handler.m_EnableSprite = lit.handle();
        handler.m_DisableSprite = unlit.handle();
        const auto star_ = handler.HandleAs<Vostrel::RateItemHandler>();
        ButtonClick::AddListener(star.AddComponent<eui::Button>(), [star_] {
            if (star_) star_->OnClick();
        });
        rate.m_RateItems.push_back(star_);
    }
    const auto controller = rate.HandleAs<Vostrel::RateController>();
    ButtonObject("ButtonSubmit", panel.transform(), {0, -200}, {320, 120}, [controller] {
        if (controller) controller->Rate();
    });
}

GameObject& BuildDialog(Transform* parent) {
    auto& canvas = UiObject("VostrelCanvas", parent);
    canvas.AddComponent<eui::Canvas>().sortingOrder = 300;
    canvas.GetComponent<eui::RectTransform>()->Stretch();
    // Takes every tap meant for what lies below.
    auto& dim = UiObject("Dim", &canvas.transform());
    dim.GetComponent<eui::RectTransform>()->Stretch();
    dim.AddComponent<eui::Image>().SetColor({0, 0, 0, 0.6f});

    auto& root = UiObject("VostrelDialog", &canvas.transform());
    root.GetComponent<eui::RectTransform>()->Place({0, 0}, {900, 900});
    auto& controller = root.AddComponent<PopupController>();
    const auto handle = controller.HandleAs<PopupController>();
    for (const DialogPanel& dialog : Panels()) {
        auto& panel = UiObject("Panel_" + std::string(Vostrel::ToString(dialog.type)), &root.transform());
        panel.GetComponent<eui::RectTransform>()->Stretch();
        panel.AddComponent<eui::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
        auto& popup = panel.AddComponent<Vostrel::VostrelPopup>();
        popup.type = dialog.type;
        popup.isCloseable = dialog.isCloseable;
        Label("Title", panel.transform(), dialog.title, {0, 330});
        Label("Text", panel.transform(), dialog.text, {0, 180});
        float x = dialog.buttons.size() > 1 ? -180.0f : 0.0f;
        for (const auto& [name, action] : dialog.buttons) {
            ButtonObject(name, panel.transform(), {x, -330}, {320, 120}, Bind(handle, action));
            x += 360;
        }
        if (dialog.type == PopupType::RATE) BuildRatingRow(panel);
        panel.SetActive(false);
        controller.m_Pops.push_back(popup.HandleAs<Vostrel::VostrelPopup>());
    }
    // Last, so it lies above the panels.
    auto& close =
        ButtonObject("ButtonClose", root.transform(), {400, 400}, {100, 100}, Bind(handle, Action::Close));
    controller.m_ButtonClose = close.handle();
    return canvas;
}

}  // namespace

void RegisterVostrelDialogTemplate() {
    engine::Templates::Register("UIs/UICanvas", BuildDialog);
}
