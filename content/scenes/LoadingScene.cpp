#include "content/scenes/LoadingScene.h"

#include <string>

#include "content/scenes/GameScenes.h"
#include "content/scenes/NoInternetCanvas.h"
#include "content/scenes/UiWidgets.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/CheckInternetPopup.h"
#include "ui/MenuController.h"
#include "ui/NetworkFailedUIHandler.h"
#include "ui/UIPopupAgeSelect.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace eui = engine::ui;
namespace ui = content::ui;

namespace {

// A button that plays the click sound, then acts.
eui::Button& ButtonWidget(const std::string& name, Transform& parent, Vec2 at, std::string label,
                          std::function<void()> action) {
    auto& button = ui::LabelledButton(name, parent, at, {260, 110}, std::move(label));
    ButtonClick::AddListener(button, std::move(action));
    return button;
}

// Calls `method` of the component behind `handle`, if it is still there.
template <class T>
std::function<void()> On(engine::Handle<T> handle, void (T::*method)()) {
    return [handle, method] {
        if (T* target = handle.get()) (target->*method)();
    };
}

void BuildAgeGate(Transform& canvas, MenuController& menu) {
    auto& popup = ui::Cover("PopupAgeSelect", &canvas, {0, 0, 0, 0.8f});
    auto& gate = popup.AddComponent<UIPopupAgeSelect>();
    const auto self = gate.HandleAs<UIPopupAgeSelect>();
    auto& root = popup.transform();
    ui::Label("Title", root, {0, 500}, {900, 100}, "Choose your birth year");
    gate._tmpPrevYear = ui::Label("PrevYear", root, {0, 250}, {400, 100}, "2007").HandleAs<eui::Text>();
    gate._tmpCurrentYear = ui::Label("CurrentYear", root, {0, 100}, {400, 120}, "2008").HandleAs<eui::Text>();
    gate._tmpNextYear = ui::Label("NextYear", root, {0, -50}, {400, 100}, "2009").HandleAs<eui::Text>();
    ButtonWidget("BtnNext", root, {300, -50}, "+", On(self, &UIPopupAgeSelect::Next_OnClick));
    ButtonWidget("BtnPrev", root, {300, 250}, "-", On(self, &UIPopupAgeSelect::Prev_OnClick));

    auto& toggleObject = ui::Widget("ToggleAgree", &root, {-300, -250}, {110, 110});
    toggleObject.AddComponent<eui::Image>().SetColor({1, 1, 1, 1});
    auto& toggle = toggleObject.AddComponent<eui::Toggle>();
    toggle.onClick.Subscribe(ButtonClick::WithClickSound(On(self, &UIPopupAgeSelect::ToggleAgree_OnClick)));
    gate._toggleAgree = toggle.HandleAs<eui::Toggle>();
    ui::Label("AgreeLabel", root, {100, -250}, {600, 110}, "I agree to the privacy policy");
    ButtonWidget("BtnPrivacy", root, {0, -400}, "Privacy policy",
                 On(self, &UIPopupAgeSelect::Privacy_OnClick));

    // Revealed by the countdown once the player has used a control.
    auto& container = ui::Widget("BtnContainer", &root, {0, -600}, {600, 120});
    ButtonWidget("BtnConfirm", container.transform(), {0, 0}, "Confirm",
                 On(self, &UIPopupAgeSelect::Confirm_OnClick));
    gate._btnContainer = container.handle();
    menu._popupAgeSelect = popup.handle();
}

// Shown while the device is offline; it goes by itself in the first online frame, and its button loads
// the loading scene again. Its cover keeps the scene beneath out of reach; its message and button sit on
// a canvas above the no-internet panel, below the panel's own message and button, so that a player can
// press either while both show.
void BuildCheckInternetPopup(Transform& canvas) {
    auto& popup = ui::Cover("PopupCheckInternet", &canvas, {0, 0, 0, 0.9f});
    popup.AddComponent<CheckInternetPopup>();
    auto& retry = popup.AddComponent<NetworkFailedUIHandler>();
    auto& box = ui::Widget("Box", &popup.transform(), {0, -560}, {960, 420});
    auto& above = box.AddComponent<eui::Canvas>();
    above.overrideSorting = true;
    above.sortingOrder = kNoInternetSortingOrder + 1;
    ui::Label("Message", box.transform(), {0, 100}, {900, 160}, "Please check your internet connection");
    ButtonWidget("BtnRetry", box.transform(), {0, -90}, "Retry",
                 On(retry.HandleAs<NetworkFailedUIHandler>(), &NetworkFailedUIHandler::CheckBtnClick));
}

}  // namespace

void BuildLoadingScene() {
    // The objects that live for the whole run, as the start scene makes them; the loading flow below
    // brings in the gun list, so the game-state object's own start-up sequence stays off.
    if (const engine::SceneBuilder* start = engine::SceneManager::Builder(kStartScene)) (*start)();
    if (GameObject* state = GameObject::Find("GameManager"))
        if (auto* manager = state->GetComponent<GameManager>()) manager->runStartUpSequence = false;

    auto& canvas = GameObject::Create("LoadingSceneCanvas");
    canvas.SetLayer(engine::Layers::UI);
    canvas.AddComponent<eui::RectTransform>().Stretch();
    canvas.AddComponent<eui::Canvas>().sortingOrder = 10;
    auto& root = canvas.transform();
    ui::Cover("Background", &root, {0.1f, 0.1f, 0.12f, 1}).GetComponent<eui::Image>()->raycastTarget = false;

    auto& menu = canvas.AddComponent<MenuController>();
    menu._tmpTopBar = ui::Label("TopBar", root, {0, 880}, {1000, 80}, "").HandleAs<eui::Text>();

    auto& loading = ui::Widget("PopupLoading", &root, {0, 0}, {0, 0});
    loading.GetComponent<eui::RectTransform>()->Stretch();
    menu._tmpTitleLoading =
        ui::Label("TitleLoading", loading.transform(), {0, 200}, {900, 100}, "").HandleAs<eui::Text>();
    menu._tmpDesLoading =
        ui::Label("DesLoading", loading.transform(), {0, 80}, {900, 100}, "").HandleAs<eui::Text>();
    auto& bar = ui::Widget("LoadingFill", &loading.transform(), {0, -500}, {720, 40});
    auto& fill = bar.AddComponent<eui::Image>();
    fill.type = eui::Image::Type::Filled;
    fill.fillMethod = eui::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    menu._imgLoadingFill = fill.HandleAs<eui::Image>();
    menu._popupLoading = loading.handle();
    loading.SetActive(false);

    BuildAgeGate(root, menu);
    BuildCheckInternetPopup(root);
}
