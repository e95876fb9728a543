#include "content/scenes/SimulatorHud.h"

#include <string>

#include "content/scenes/SettingPopup.h"
#include "content/scenes/SkinShopPanels.h"
#include "content/scenes/UiBuilder.h"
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
using content::ImageObject;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kButtonColour{0.2f, 0.22f, 0.28f, 0.9f};
constexpr Color kMarkColour{1, 0.8f, 0.2f, 1};

// A button with press feedback.
GameObject& ButtonObject(const std::string& name, Transform& parent, Vec2 position, Vec2 size, Vec2 anchor,
                         const std::string& caption) {
    auto& object = ImageObject(name, &parent, position, size, anchor, kButtonColour);
    object.AddComponent<eui::Button>();
    object.AddComponent<PressDetector>();
    if (!caption.empty()) content::Label(object.transform(), caption);
    return object;
}

// A mark over part of a button that shows a state; taps go through it to the button.
engine::Handle<GameObject> Mark(const std::string& name, Transform& parent, Vec2 position, Vec2 size,
                                Vec2 anchor, Color colour) {
    auto& mark = ImageObject(name, &parent, position, size, anchor, colour);
    mark.GetComponent<eui::Image>()->raycastTarget = false;
    return mark.handle();
}

eui::Button& ButtonOf(GameObject& object) {
    return *object.GetComponent<eui::Button>();
}

// The front camera's feed behind everything, on a canvas of its own that takes no taps.
void BuildCameraBackground() {
    auto& canvas = content::UiObject("CameraBackgroundCanvas", nullptr);
    auto& behind = canvas.AddComponent<eui::Canvas>();
    behind.sortingOrder = -10;
    behind.renderMode = eui::Canvas::RenderMode::ScreenSpaceCamera;
    auto& feed = content::UiObject("CameraFeed", &canvas.transform());
    auto& image = feed.AddComponent<eui::RawImage>();
    image.raycastTarget = false;
    auto& background = canvas.AddComponent<CameraBackgroundRender>();
    background._canvasRect = canvas.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    background._rawImageRect = feed.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    background._rawImage = image.HandleAs<eui::RawImage>();
}

void AddShootModes(Transform& window) {
    auto& modes = content::UiObject("ShootModes", &window);
    modes.GetComponent<eui::RectTransform>()->Place({0, 200}, {1040, 120}, kBottom);
    auto& group = modes.AddComponent<eui::ToggleGroup>();
    const struct {
        const char* name;
        const char* caption;
        ShootMode mode;
    } kModes[] = {{"ModeSingle", "Single", ShootMode::Singer},
                  {"ModeAuto", "Auto", ShootMode::Auto},
                  {"ModeBurst", "Burst", ShootMode::Burst},
                  {"ModeShake", "Shake", ShootMode::Shake}};
    float x = -390;
    for (const auto& m : kModes) {
        auto& object =
            ImageObject(m.name, &modes.transform(), {x, 0}, {230, 110}, {0.5f, 0.5f}, kButtonColour);
        x += 260;
        content::Label(object.transform(), m.caption);
        auto& toggle = object.AddComponent<eui::Toggle>();
        toggle.SetGroup(&group);
        auto& button = object.AddComponent<ShootModeButton>();
        button.shootMode = m.mode;
        button.checkIcon = Mark(std::string(m.name) + "Check", object.transform(), {0, 8}, {200, 12},
                                {0.5f, 0}, kMarkColour);
        ButtonClick::Bind(toggle, button, &ShootModeButton::OnClick, ClickSound::ByAction);
    }
}

void AddShakeSlider(Transform& window) {
    auto& object = ImageObject("ShakeSlider", &window, {0, 340}, {800, 70}, kBottom, kButtonColour);
    auto& group = object.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    group.blocksRaycasts = false;
    auto& slider = object.AddComponent<eui::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValueWithoutNotify(0.6f);
    const auto handle =
        Mark("ShakeSliderHandle", object.transform(), {0, 0}, {60, 90}, {0, 0.5f}, kMarkColour);
    slider.handleRect = handle->GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    auto& shake = object.AddComponent<ShakeModeSlider>();
    slider.onValueChanged.Subscribe([shake = shake.HandleAs<ShakeModeSlider>()](float) {
        if (shake) shake->OnValueChange();
    });
}

template <class Feature>
Feature& AddFeature(const char* name, const char* caption, Transform& window, float y,
                    SimulatorFeatureButton::States start) {
    auto& object = ButtonObject(name, window, {100, y}, {150, 150}, kLeft, caption);
    auto& feature = object.AddComponent<Feature>();
    feature.defaultState = start;
    feature.activeImg =
        Mark(std::string(name) + "On", object.transform(), {0, 10}, {120, 14}, {0.5f, 0}, kMarkColour);
    ButtonClick::Bind(ButtonOf(object), feature, &SimulatorFeatureButton::OnClick, ClickSound::ByAction);
    return feature;
}

// A column along the left edge: the right edge is the skin shop's.
void AddFeatureButtons(Transform& window) {
    using States = SimulatorFeatureButton::States;
    auto& autoReload =
        AddFeature<AutoReloadButton>("BtnAutoReload", "Auto reload", window, 360, States::Deactive);
    autoReload.adsIcon = Mark("AutoReloadAdsIcon", autoReload.transform(), {-10, -10}, {44, 44}, kTopRight,
                              {0.9f, 0.3f, 0.3f, 1});
    AddFeature<FlashlightButton>("BtnFlashlight", "Flashlight", window, 190, States::Deactive);
    AddFeature<MuzzleVfxButton>("BtnMuzzle", "Muzzle", window, 20, States::Active);
    AddFeature<VibrationButton>("BtnVibration", "Vibration", window, -150, States::Active);
}

ReloadWarningUIHandler& AddReloadWarning(Transform& canvas) {
    auto& window = content::Backdrop("ReloadWarning", &canvas, {0, 0, 0, 0.5f});
    window.AddComponent<eui::CanvasGroup>();
    auto& warning = window.AddComponent<ReloadWarningUIHandler>();
    auto& panel = ImageObject("ReloadWarningPanel", &window.transform(), {0, 0}, {720, 480}, {0.5f, 0.5f},
                              {0.12f, 0.12f, 0.16f, 1});
    content::Label(panel.transform(), "Out of bullets");
    auto& reload =
        ButtonObject("BtnReloadWarning", panel.transform(), {0, 80}, {420, 140}, kBottom, "Reload");
    ButtonClick::Bind(ButtonOf(reload), warning, &ReloadWarningUIHandler::ReloadBtnClick,
                      ClickSound::ByAction);
    window.SetActive(false);
    return warning;
}

}  // namespace

void BuildSimulatorHud() {
    BuildCameraBackground();
    GameObject::Create("CameraController").AddComponent<CameraController>();

    auto& canvas = content::UiObject("GunSimulatorSceneCanvas", nullptr);
    canvas.AddComponent<eui::Canvas>();
    canvas.AddComponent<eui::CanvasScaler>();
    canvas.AddComponent<ScaleScreenController>();
    Transform& root = canvas.transform();

    auto& window = content::UiObject("MainWindow", &root);
    window.GetComponent<eui::RectTransform>()->Stretch();
    auto& windowGroup = window.AddComponent<eui::CanvasGroup>();
    auto& mainWindow = window.AddComponent<SimulatorSceneMainWindow>();
    Transform& hud = window.transform();

    auto& home = ButtonObject("BtnHome", hud, {100, -100}, {150, 150}, kTopLeft, "Home");
    ButtonClick::Bind(ButtonOf(home), mainWindow, &SimulatorSceneMainWindow::HomeSceneBtnClick,
                      ClickSound::ByAction);
    auto& setting = ButtonObject("BtnSetting", hud, {-100, -100}, {150, 150}, kTopRight, "Settings");
    auto& settingButton = setting.AddComponent<SettingButton>();
    ButtonClick::Bind(ButtonOf(setting), settingButton, &SettingButton::OnClick, ClickSound::ByAction);

    AddShootModes(hud);
    AddShakeSlider(hud);
    AddFeatureButtons(hud);

    // The counter: a tap with bullets missing reloads; it plays no click sound.
    auto& counter = ButtonObject("BtnBulletCounter", hud, {0, 480}, {320, 120}, kBottom, "");
    auto& amount = content::UiObject("BulletAmount", &counter.transform());
    amount.GetComponent<eui::RectTransform>()->Stretch();
    auto& amountText = amount.AddComponent<eui::Text>();
    amountText.raycastTarget = false;
    auto& bullets = counter.AddComponent<ReloadBulletButton>();
    bullets.bulletAmountState = amountText.HandleAs<eui::Text>();
    ButtonClick::Bind(ButtonOf(counter), bullets, &ReloadBulletButton::OnClick, ClickSound::ByAction);

    // Outside the main window, or hiding the HUD would hide it too.
    auto& hide = ButtonObject("BtnHideUI", root, {-100, -280}, {150, 150}, kTopRight, "");
    auto& hideButton = hide.AddComponent<HideMainUIButton>();
    hideButton.on = Mark("HideUIShown", hide.transform(), {0, 0}, {90, 90}, {0.5f, 0.5f}, kMarkColour);
    hideButton.off = Mark("HideUIHidden", hide.transform(), {0, 0}, {90, 30}, {0.5f, 0.5f}, kMarkColour);
    hideButton.mainWindow = windowGroup.HandleAs<eui::CanvasGroup>();
    ButtonClick::Bind(ButtonOf(hide), hideButton, &HideMainUIButton::OnClick, ClickSound::ByAction);

    AddSimulatorSkinShop(root);
    // The white flash of each shot, over the HUD; every tap goes through it.
    auto& flash = content::Backdrop("FlashScreen", &root, {1, 1, 1, 0});
    flash.GetComponent<eui::Image>()->raycastTarget = false;
    flash.AddComponent<FlashScreen>();
    // The popups come last, so they open over the HUD and the shop.
    bullets.reloadWarningUIHandler = AddReloadWarning(root).HandleAs<ReloadWarningUIHandler>();
    settingButton.settingUIHandler = BuildSettingPopup(root).HandleAs<SettingUIHandler>();
}
