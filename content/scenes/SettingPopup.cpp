/*
 * Builds the settings window from the outside in: a dimmed backdrop that carries the handler, a
 * panel on it, then the switches and buttons on the panel. AddSwitch makes both switches, which
 * differ in their component type, name, caption and height. The window is switched off once its
 * parts are wired, and its handler is returned so that the caller can connect whatever opens it.
 */
#include "content/scenes/SettingPopup.h"

#include "content/scenes/Builders.h"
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
using engine::Color;
namespace eui = engine::ui;

namespace {

// The switches have no drawn icons: on and off are plain colours turned into sprites.
constexpr Color kOnColour{0.3f, 0.8f, 0.4f, 1};
constexpr Color kOffColour{0.45f, 0.45f, 0.5f, 1};

// Makes one switch row centred on height y. Switch must have the fields state, onIcon and offIcon
// and work with SettingWindowButton::OnClick, which is bound for both switch types.
template <class Switch>
void AddSwitch(const char* name, const char* caption, engine::Transform& panel, float y) {
    auto& button = build::Button(name, &panel, {0, y}, {520, 150}, Color::White(), caption);
    button.gameObject().AddComponent<PressDetector>();
    auto& toggle = button.gameObject().AddComponent<Switch>();
    // The button's own face shows the state, so the sprite for on or off fills the whole row.
    toggle.state = button.gameObject().GetComponent<eui::Image>()->HandleAs<eui::Image>();
    toggle.onIcon = build::ColourSprite(kOnColour);
    toggle.offIcon = build::ColourSprite(kOffColour);
    ButtonClick::Bind(button, toggle, &SettingWindowButton::OnClick, ClickSound::ByAction);
}

}  // namespace

SettingUIHandler& BuildSettingPopup(engine::Transform& canvas) {
    auto& window = build::Backdrop("SettingPopup", &canvas, {0, 0, 0, 0.6f}).gameObject();
    window.AddComponent<eui::CanvasGroup>();
    auto& settings = window.AddComponent<SettingUIHandler>();

    auto& panel =
        build::Image("SettingPanel", &window.transform(), {0, 0}, {800, 900}, {0.12f, 0.12f, 0.16f, 1});
    // The scaling sits on the panel and not on the window, so the backdrop does not grow with it.
    settings.popupScale = panel.gameObject().AddComponent<PopupScale>().HandleAs<PopupScale>();
    AddSwitch<SettingSoundButton>("BtnSettingSound", "Sound", panel.transform(), 220);
    AddSwitch<SettingVibrationButton>("BtnSettingVibration", "Vibration", panel.transform(), 30);
    // The way back to the consent choices, shown only where the consent service requires one.
    auto& privacy = build::Button("BtnPrivacy", &panel.transform(), {0, -180}, {520, 150}, Color::White(),
                                  "Privacy options");
    privacy.gameObject().AddComponent<PressDetector>();
    window.AddComponent<Game::PopupSetting>()._privacyButton = privacy.HandleAs<eui::Button>();

    auto& close = build::Button("BtnSettingClose", &panel.transform(), {-70, -70}, {110, 110},
                                {0.9f, 0.3f, 0.3f, 1}, "X", {1, 1});
    ButtonClick::Bind(close, settings, &SettingUIHandler::CloseBtnClick, ClickSound::ByAction);
    close.gameObject().AddComponent<PressDetector>();

    // Done last, after the children and handles are in place; the handler returned below belongs
    // to an inactive object.
    window.SetActive(false);
    return settings;
}
