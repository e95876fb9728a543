#include "content/scenes/SettingPopup.h"

#include "content/scenes/UiBuilder.h"
#include "foundation/ButtonClick.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "simulator/PressDetector.h"
#include "ui/PopupScale.h"
#include "ui/PopupSetting.h"
#include "ui/SettingSoundButton.h"
#include "ui/SettingVibrationButton.h"

using ButtonClick::ClickSound;
using content::ImageObject;
using engine::Color;
namespace eui = engine::ui;

namespace {

constexpr Color kOnColour{0.3f, 0.8f, 0.4f, 1};
constexpr Color kOffColour{0.45f, 0.45f, 0.5f, 1};

template <class Switch>
void AddSwitch(const char* name, const char* caption, engine::Transform& panel, float y) {
    auto& object = ImageObject(name, &panel, {0, y}, {520, 150}, {0.5f, 0.5f}, Color::White());
    auto& button = object.AddComponent<eui::Button>();
    object.AddComponent<PressDetector>();
    content::Label(object.transform(), caption);
    auto& toggle = object.AddComponent<Switch>();
    toggle.state = object.GetComponent<eui::Image>()->HandleAs<eui::Image>();
    toggle.onIcon = content::ColourSprite(kOnColour);
    toggle.offIcon = content::ColourSprite(kOffColour);
    ButtonClick::Bind(button, toggle, &SettingWindowButton::OnClick, ClickSound::ByAction);
}

}  // namespace

SettingUIHandler& BuildSettingPopup(engine::Transform& canvas) {
    auto& window = content::Backdrop("SettingPopup", &canvas, {0, 0, 0, 0.6f});
    window.AddComponent<eui::CanvasGroup>();
    auto& settings = window.AddComponent<SettingUIHandler>();

    auto& panel = ImageObject("SettingPanel", &window.transform(), {0, 0}, {800, 900}, {0.5f, 0.5f},
                              {0.12f, 0.12f, 0.16f, 1});
    settings.popupScale = panel.AddComponent<PopupScale>().HandleAs<PopupScale>();
    AddSwitch<SettingSoundButton>("BtnSettingSound", "Sound", panel.transform(), 220);
    AddSwitch<SettingVibrationButton>("BtnSettingVibration", "Vibration", panel.transform(), 30);
    // The way back to the consent choices, shown only where the consent service requires one.
    auto& privacy =
        ImageObject("BtnPrivacy", &panel.transform(), {0, -180}, {520, 150}, {0.5f, 0.5f}, Color::White());
    content::Label(privacy.transform(), "Privacy options");
    privacy.AddComponent<PressDetector>();
    window.AddComponent<Game::PopupSetting>()._privacyButton =
        privacy.AddComponent<eui::Button>().HandleAs<eui::Button>();

    auto& close = ImageObject("BtnSettingClose", &panel.transform(), {-70, -70}, {110, 110}, {1, 1},
                              {0.9f, 0.3f, 0.3f, 1});
    content::Label(close.transform(), "X");
    ButtonClick::Bind(close.AddComponent<eui::Button>(), settings, &SettingUIHandler::CloseBtnClick,
                      ClickSound::ByAction);
    close.AddComponent<PressDetector>();

    window.SetActive(false);
    return settings;
}
