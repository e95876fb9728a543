/*
 * Assembles the simulator's interface: a canvas for the camera feed, a camera controller, and the
 * HUD canvas. Controls that belong to the main window are its children, while the hide button,
 * skin shop, flash and popups are its siblings on the HUD canvas. Siblings are drawn in the order
 * they are created, so the order of the calls in BuildSimulatorHud is also the layering. Each
 * control is an image or button with a behaviour component, joined by ButtonClick::Bind, and parts
 * that depend on each other are linked through handles.
 */
#include "content/scenes/SimulatorHud.h"

#include <string>

#include "content/scenes/Builders.h"
#include "content/scenes/SettingPopup.h"
#include "content/scenes/SkinShopPanels.h"
#include "foundation/ButtonClick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "simulator/AutoReloadButton.h"
#include "simulator/CameraBackgroundRender.h"
#include "simulator/CameraController.h"
#include "simulator/FlashScreen.h"
#include "simulator/FlashlightButton.h"
#include "simulator/HideMainUIButton.h"
#include "simulator/MuzzleVfxButton.h"
#include "simulator/PressDetector.h"
#include "simulator/ReloadBulletButton.h"
#include "simulator/ReloadWarningUIHandler.h"
#include "simulator/ScaleScreenController.h"
#include "simulator/SettingButton.h"
#include "simulator/ShakeModeSlider.h"
#include "simulator/ShootModeButton.h"
#include "simulator/SimulatorSceneMainWindow.h"
#include "simulator/VibrationButton.h"

using ButtonClick::ClickSound;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

// Anchors are fractions of the parent's rectangle with y pointing up, so offsets from a top or
// right edge are negative to stay inside.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kButtonColour{0.2f, 0.22f, 0.28f, 0.9f};
constexpr Color kMarkColour{1, 0.8f, 0.2f, 1};

// The front camera's feed behind everything, on a canvas of its own that takes no taps.
void BuildCameraBackground() {
    auto& canvas = build::Object("CameraBackgroundCanvas", nullptr);
    auto& behind = canvas.AddComponent<eui::Canvas>();
    // Below the HUD canvas, which keeps the default order.
    behind.sortingOrder = -10;
    // Drawn as part of the camera's picture, so the gun can appear in front of the feed; an
    // overlay canvas would cover the gun.
    behind.renderMode = eui::Canvas::RenderMode::ScreenSpaceCamera;
    auto& feed = build::Object("CameraFeed", &canvas.transform());
    auto& image = feed.AddComponent<eui::RawImage>();
    image.raycastTarget = false;
    auto& background = canvas.AddComponent<CameraBackgroundRender>();
    // The feed gets no size or position here. Its rectangle and the canvas's are handed to
    // CameraBackgroundRender instead.
    background._canvasRect = canvas.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    background._rawImageRect = feed.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    background._rawImage = image.HandleAs<eui::RawImage>();
}

// Adds the row of shoot-mode toggles from a table, one pass of the loop for each mode. A new mode
// needs a table row, and also a wider holder or narrower buttons, since the four present ones
// nearly fill the width.
void AddShootModes(Transform& window) {
    auto& modes = build::Placed("ShootModes", &window, {0, 200}, {1040, 120}, kBottom);
    auto& group = modes.AddComponent<eui::ToggleGroup>();
    const struct {
        const char* name;
        const char* caption;
        ShootMode mode;
    } kModes[] = {{"ModeSingle", "Single", ShootMode::Singer},
                  {"ModeAuto", "Auto", ShootMode::Auto},
                  {"ModeBurst", "Burst", ShootMode::Burst},
                  {"ModeShake", "Shake", ShootMode::Shake}};
    // Centres fall at -390, -130, 130 and 390. With a width of 230 the gaps are 30, and the outer
    // edge is at 390 + 115 = 505, inside the holder's half width of 520.
    float x = -390;
    for (const auto& m : kModes) {
        auto& object =
            build::Image(m.name, &modes.transform(), {x, 0}, {230, 110}, kButtonColour).gameObject();
        x += 260;
        build::Caption(std::string(m.name) + "Label", &object.transform(), m.caption);
        auto& toggle = object.AddComponent<eui::Toggle>();
        // Sharing one group makes the toggles exclusive: choosing one mode clears the one chosen
        // before.
        toggle.SetGroup(&group);
        auto& button = object.AddComponent<ShootModeButton>();
        button.shootMode = m.mode;
        // A bar along the toggle's bottom edge that marks the chosen mode; ShootModeButton holds
        // the handle to it.
        button.checkIcon = build::Mark(std::string(m.name) + "Check", &object.transform(), {0, 8}, {200, 12},
                                       kMarkColour, {0.5f, 0})
                               .gameObject()
                               .handle();
        ButtonClick::Bind(toggle, button, &ShootModeButton::OnClick, ClickSound::ByAction);
    }
}

// Adds the slider for the shake mode, placed above the row of modes: it is centred 340 from the
// bottom and the row 200.
void AddShakeSlider(Transform& window) {
    auto& object =
        build::Image("ShakeSlider", &window, {0, 340}, {800, 70}, kButtonColour, kBottom).gameObject();
    auto& group = object.AddComponent<eui::CanvasGroup>();
    // Hidden by alpha and closed to taps, but the object stays active, so its components keep
    // running and ShakeModeSlider can bring it into view through the group.
    group.SetAlpha(0);
    group.blocksRaycasts = false;
    auto& slider = object.AddComponent<eui::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    // The range is set first, so 0.6 already lies inside it. Setting it without notifying means
    // that the starting value is not reported as a change by the user.
    slider.SetValueWithoutNotify(0.6f);
    auto& handle =
        build::Mark("ShakeSliderHandle", &object.transform(), {0, 0}, {60, 90}, kMarkColour, {0, 0.5f});
    // The slider moves this rectangle along its length; it starts anchored at the left end, which
    // stands for the minimum.
    slider.handleRect =
        handle.gameObject().GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    auto& shake = object.AddComponent<ShakeModeSlider>();
    // The lambda holds a handle and not a reference, and tests it before the call, so a change
    // that arrives after the component is gone does nothing. The new value is not passed on, as
    // OnValueChange takes no argument.
    slider.onValueChanged.Subscribe([shake = shake.HandleAs<ShakeModeSlider>()](float) {
        if (shake) shake->OnValueChange();
    });
}

// Makes one button of the left-hand column, centred on height y, and returns it as its concrete
// type so that the caller can reach fields the base lacks, as AddFeatureButtons does with adsIcon.
// Feature must derive from SimulatorFeatureButton, whose OnClick is what gets bound.
template <class Feature>
Feature& AddFeature(const char* name, const char* caption, Transform& window, float y,
                    SimulatorFeatureButton::States start) {
    auto& button = build::Button(name, &window, {100, y}, {150, 150}, kButtonColour, caption, kLeft);
    button.gameObject().AddComponent<PressDetector>();
    auto& feature = button.gameObject().AddComponent<Feature>();
    // Set while the scene is still being built, so it is in place before the control's first
    // frame, when the setting is pushed to the simulator.
    feature.defaultState = start;
    // A thin bar at the button's bottom edge that stands for the active state.
    feature.activeImg =
        build::Mark(std::string(name) + "On", &button.transform(), {0, 10}, {120, 14}, kMarkColour, {0.5f, 0})
            .gameObject()
            .handle();
    ButtonClick::Bind(button, feature, &SimulatorFeatureButton::OnClick, ClickSound::ByAction);
    return feature;
}

// A column along the left edge: the right edge is the skin shop's.
void AddFeatureButtons(Transform& window) {
    using States = SimulatorFeatureButton::States;
    // The heights go down in steps of 170 (360, 190, 20, -150), which leaves 20 between buttons
    // that are 150 tall.
    auto& autoReload =
        AddFeature<AutoReloadButton>("BtnAutoReload", "Auto reload", window, 360, States::Deactive);
    // The ad badge belongs to this feature alone, so it is added here and not in AddFeature.
    autoReload.adsIcon = build::Mark("AutoReloadAdsIcon", &autoReload.transform(), {-10, -10}, {44, 44},
                                     {0.9f, 0.3f, 0.3f, 1}, kTopRight)
                             .gameObject()
                             .handle();
    AddFeature<FlashlightButton>("BtnFlashlight", "Flashlight", window, 190, States::Deactive);
    AddFeature<MuzzleVfxButton>("BtnMuzzle", "Muzzle", window, 20, States::Active);
    AddFeature<VibrationButton>("BtnVibration", "Vibration", window, -150, States::Active);
}

// Builds the out-of-bullets popup, switched off, and returns its handler so that the bullet
// counter can be linked to it.
ReloadWarningUIHandler& AddReloadWarning(Transform& canvas) {
    // The backdrop covers the whole canvas and dims it, so the popup stands out from the HUD
    // behind it.
    auto& window = build::Backdrop("ReloadWarning", &canvas, {0, 0, 0, 0.5f}).gameObject();
    window.AddComponent<eui::CanvasGroup>();
    auto& warning = window.AddComponent<ReloadWarningUIHandler>();
    auto& panel =
        build::Image("ReloadWarningPanel", &window.transform(), {0, 0}, {720, 480}, {0.12f, 0.12f, 0.16f, 1});
    build::Caption("ReloadWarningPanelLabel", &panel.transform(), "Out of bullets");
    auto& reload = build::Button("BtnReloadWarning", &panel.transform(), {0, 80}, {420, 140}, kButtonColour,
                                 "Reload", kBottom);
    reload.gameObject().AddComponent<PressDetector>();
    ButtonClick::Bind(reload, warning, &ReloadWarningUIHandler::ReloadBtnClick, ClickSound::ByAction);
    window.SetActive(false);
    return warning;
}

}  // namespace

void BuildSimulatorHud() {
    BuildCameraBackground();
    GameObject::Create("CameraController").AddComponent<CameraController>();

    auto& canvas = build::Object("GunSimulatorSceneCanvas", nullptr);
    canvas.AddComponent<eui::Canvas>();
    canvas.AddComponent<eui::CanvasScaler>();
    canvas.AddComponent<ScaleScreenController>();
    Transform& root = canvas.transform();

    auto& window = build::Stretched("MainWindow", &root);
    // One group over the main window: through it the hide button reaches all the controls inside
    // at once.
    auto& windowGroup = window.AddComponent<eui::CanvasGroup>();
    auto& mainWindow = window.AddComponent<SimulatorSceneMainWindow>();
    Transform& hud = window.transform();

    auto& home = build::Button("BtnHome", &hud, {100, -100}, {150, 150}, kButtonColour, "Home", kTopLeft);
    home.gameObject().AddComponent<PressDetector>();
    ButtonClick::Bind(home, mainWindow, &SimulatorSceneMainWindow::HomeSceneBtnClick, ClickSound::ByAction);
    auto& setting =
        build::Button("BtnSetting", &hud, {-100, -100}, {150, 150}, kButtonColour, "Settings", kTopRight);
    setting.gameObject().AddComponent<PressDetector>();
    // The reference is kept because the settings popup it opens is built last; the link is made at
    // the end of this function.
    auto& settingButton = setting.gameObject().AddComponent<SettingButton>();
    ButtonClick::Bind(setting, settingButton, &SettingButton::OnClick, ClickSound::ByAction);

    AddShootModes(hud);
    AddShakeSlider(hud);
    AddFeatureButtons(hud);

    // The counter: a tap with bullets missing reloads; it plays no click sound.
    auto& counter = build::Button("BtnBulletCounter", &hud, {0, 480}, {320, 120}, kButtonColour, "", kBottom);
    counter.gameObject().AddComponent<PressDetector>();
    // Starts empty; ReloadBulletButton gets the handle and writes the amount.
    auto& amountText = build::Caption("BulletAmount", &counter.transform(), "");
    auto& bullets = counter.gameObject().AddComponent<ReloadBulletButton>();
    bullets.bulletAmountState = amountText.HandleAs<eui::Text>();
    ButtonClick::Bind(counter, bullets, &ReloadBulletButton::OnClick, ClickSound::ByAction);

    // Outside the main window, or hiding the HUD would hide it too.
    auto& hide = build::Button("BtnHideUI", &root, {-100, -280}, {150, 150}, kButtonColour, "", kTopRight);
    hide.gameObject().AddComponent<PressDetector>();
    auto& hideButton = hide.gameObject().AddComponent<HideMainUIButton>();
    // The two marks share a centre and differ in height, 90 against 30; the button holds both, one
    // for each state of the HUD.
    hideButton.on =
        build::Mark("HideUIShown", &hide.transform(), {0, 0}, {90, 90}, kMarkColour).gameObject().handle();
    hideButton.off =
        build::Mark("HideUIHidden", &hide.transform(), {0, 0}, {90, 30}, kMarkColour).gameObject().handle();
    hideButton.mainWindow = windowGroup.HandleAs<eui::CanvasGroup>();
    ButtonClick::Bind(hide, hideButton, &HideMainUIButton::OnClick, ClickSound::ByAction);

    // Placed on the canvas root, so hiding the main window through its group leaves the shop
    // alone.
    AddSimulatorSkinShop(root);
    // The white flash of each shot, over the HUD; every tap goes through it.
    auto& flash = build::Backdrop("FlashScreen", &root, {1, 1, 1, 0});
    flash.raycastTarget = false;
    flash.gameObject().AddComponent<FlashScreen>();
    // The popups come last, so they open over the HUD and the shop.
    bullets.reloadWarningUIHandler = AddReloadWarning(root).HandleAs<ReloadWarningUIHandler>();
    // Completes the link left open when the settings button was made; a tap on that button has no
    // popup to open before this.
    settingButton.settingUIHandler = BuildSettingPopup(root).HandleAs<SettingUIHandler>();
}
