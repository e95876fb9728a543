#include "content/scenes/LoadingScene.h"

#include "content/scenes/Builders.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/NoInternetCanvas.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameManager.h"
#include "platform/engine/GameObject.h"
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

using ButtonClick::ClickSound;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

constexpr Vec2 kButtonSize{260, 110};
constexpr engine::Color kFace{0.95f, 0.95f, 0.95f, 1};

// The age gate's buttons play the click sound, then act.
void BuildAgeGate(Transform& canvas, MenuController& menu) {
    auto& popup = build::Backdrop("PopupAgeSelect", &canvas, {0, 0, 0, 0.8f}).gameObject();
    auto& gate = popup.AddComponent<UIPopupAgeSelect>();
    auto* root = &popup.transform();
    build::Label("Title", root, {0, 500}, {900, 100}, "Choose your birth year");
    gate._tmpPrevYear = build::Label("PrevYear", root, {0, 250}, {400, 100}, "2007").HandleAs<eui::Text>();
    gate._tmpCurrentYear =
        build::Label("CurrentYear", root, {0, 100}, {400, 120}, "2008").HandleAs<eui::Text>();
    gate._tmpNextYear = build::Label("NextYear", root, {0, -50}, {400, 100}, "2009").HandleAs<eui::Text>();
    build::Button("BtnNext", root, {300, -50}, kButtonSize, kFace, "+", gate, &UIPopupAgeSelect::Next_OnClick,
                  ClickSound::First);
    build::Button("BtnPrev", root, {300, 250}, kButtonSize, kFace, "-", gate, &UIPopupAgeSelect::Prev_OnClick,
                  ClickSound::First);

    auto& toggle = build::Image("ToggleAgree", root, {-300, -250}, {110, 110}, {1, 1, 1, 1})
                       .gameObject()
                       .AddComponent<eui::Toggle>();
    ButtonClick::Bind(toggle, gate, &UIPopupAgeSelect::ToggleAgree_OnClick, ClickSound::First);
    gate._toggleAgree = toggle.HandleAs<eui::Toggle>();
    build::Label("AgreeLabel", root, {100, -250}, {600, 110}, "I agree to the privacy policy");
    build::Button("BtnPrivacy", root, {0, -400}, kButtonSize, kFace, "Privacy policy", gate,
                  &UIPopupAgeSelect::Privacy_OnClick, ClickSound::First);

    // Revealed by the countdown once the player has used a control.
    auto& container = build::Placed("BtnContainer", root, {0, -600}, {600, 120});
    build::Button("BtnConfirm", &container.transform(), {0, 0}, kButtonSize, kFace, "Confirm", gate,
                  &UIPopupAgeSelect::Confirm_OnClick, ClickSound::First);
    gate._btnContainer = container.handle();
    menu._popupAgeSelect = popup.handle();
}

// Shown while the device is offline; it goes by itself in the first online frame, and its button loads
// the loading scene again. Its cover keeps the scene beneath out of reach; its message and button sit on
// a canvas above the no-internet panel, below the panel's own message and button, so that a player can
// press either while both show.
void BuildCheckInternetPopup(Transform& canvas) {
    auto& popup = build::Backdrop("PopupCheckInternet", &canvas, {0, 0, 0, 0.9f}).gameObject();
    popup.AddComponent<CheckInternetPopup>();
    auto& retry = popup.AddComponent<NetworkFailedUIHandler>();
    auto& box = build::Placed("Box", &popup.transform(), {0, -560}, {960, 420});
    auto& above = box.AddComponent<eui::Canvas>();
    above.overrideSorting = true;
    above.sortingOrder = kNoInternetSortingOrder + 1;
    build::Label("Message", &box.transform(), {0, 100}, {900, 160}, "Please check your internet connection");
    build::Button("BtnRetry", &box.transform(), {0, -90}, kButtonSize, kFace, "Retry", retry,
                  &NetworkFailedUIHandler::CheckBtnClick, ClickSound::First);
}

}  // namespace

void BuildLoadingScene() {
    // The objects that live for the whole run, as the start scene makes them; the loading flow below
    // brings in the gun list, so the game-state object's own start-up sequence stays off.
    BuildStartScene().runStartUpSequence = false;

    auto& canvas = build::Canvas("LoadingSceneCanvas", nullptr, 10).gameObject();
    auto& root = canvas.transform();
    build::Backdrop("Background", &root, {0.1f, 0.1f, 0.12f, 1}).raycastTarget = false;

    auto& menu = canvas.AddComponent<MenuController>();
    menu._tmpTopBar = build::Label("TopBar", &root, {0, 880}, {1000, 80}, "").HandleAs<eui::Text>();

    auto& loading = build::Stretched("PopupLoading", &root);
    menu._tmpTitleLoading =
        build::Label("TitleLoading", &loading.transform(), {0, 200}, {900, 100}, "").HandleAs<eui::Text>();
    menu._tmpDesLoading =
        build::Label("DesLoading", &loading.transform(), {0, 80}, {900, 100}, "").HandleAs<eui::Text>();
    auto& fill =
        build::Mark("LoadingFill", &loading.transform(), {0, -500}, {720, 40}, engine::Color::White());
    fill.type = eui::Image::Type::Filled;
    fill.fillMethod = eui::Image::FillMethod::Horizontal;
    menu._imgLoadingFill = fill.HandleAs<eui::Image>();
    menu._popupLoading = loading.handle();
    loading.SetActive(false);

    BuildAgeGate(root, menu);
    BuildCheckInternetPopup(root);
}
