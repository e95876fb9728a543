/*
 * Builds the dialog object tree from a table. Each row of Panels() becomes one inactive panel with
 * its popup component, texts and buttons, and one PopupController on the root receives the clicks.
 * The controller is handed the popups and the close button through handles, so it must exist
 * before the loop that fills it. The rating panel gets an extra row whose stars report to their
 * own RateController. The builder is registered as a template under a name, and a lookup has to
 * use that same name.
 */
#include "content/sdk/VostrelDialogTemplate.h"

#include "content/scenes/Builders.h"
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

using engine::GameObject;
using engine::Transform;

namespace eui = engine::ui;
using Vostrel::PopupController;
using Vostrel::PopupType;

namespace {

// What each panel says and offers: its buttons close the dialog, quit, reload the scene or update from
// the store.
using Action = void (PopupController::*)();
constexpr Action kClose = &PopupController::OnClose;
constexpr Action kQuit = &PopupController::CloseApplication;
constexpr Action kReload = &PopupController::ResetScene;
constexpr Action kUpdate = &PopupController::UpdateClick;

// One row of the panel table. The builder reads it without changing it, so a new dialog of the
// plain kind needs only a new row.
struct DialogPanel {
    PopupType type;
    const char* title;
    const char* text;
    // Copied to the popup component. The shared close button is built whatever this says.
    bool isCloseable;
    // Object name and controller method of each button, from left to right. An empty list gives a
    // panel without a button row.
    std::vector<std::pair<const char*, Action>> buttons;
};

const std::vector<DialogPanel>& Panels() {
    // Built on the first call and then shared. The row order is also the order of the panels in
    // the tree and of the controller's m_Pops.
    static const std::vector<DialogPanel> panels = {
        {PopupType::SIMPLE,
         "Thank you!",
         "Your feedback helps us make the game better.",
         true,
         {{"ButtonOk", kClose}}},
        {PopupType::LACK_OF_RESOURCE,
         "Not enough",
         "You do not have enough for this yet.",
         true,
         {{"ButtonOk", kClose}}},
        {PopupType::PROGRESS, "Please wait", "Working on it...", false, {}},
        {PopupType::CONFIRM_PURCHASED,
         "Purchase complete",
         "Enjoy your new item!",
         true,
         {{"ButtonOk", kClose}}},
        {PopupType::BONUS, "Bonus!", "A bonus is waiting for you.", true, {{"ButtonOk", kClose}}},
        {PopupType::REWARD, "Reward", "You earned a reward.", true, {{"ButtonOk", kClose}}},
        {PopupType::RATE, "Enjoying the game?", "Tap the stars to rate us.", true, {}},
        {PopupType::UPDATE,
         "Update available",
         "A new version of the game is ready in the store.",
         false,
         {{"ButtonUpdate", kUpdate}}},
        {PopupType::CONNECTION_REQUIRED,
         "No connection",
         "The game needs an internet connection.",
         false,
         {{"ButtonRetry", kReload}, {"ButtonQuit", kQuit}}},
    };
    return panels;
}

constexpr engine::Color kButtonColour{0.95f, 0.75f, 0.2f, 1};
constexpr engine::Vec2 kTextSize{720, 120};

// Five stars and the submit button; all stars start unlit.
void BuildRatingRow(GameObject& panel) {
    // Added first because each star is entered in its list and the submit button is bound to it.
    auto& rate = panel.AddComponent<Vostrel::RateController>();
    // The stars are centred on the panel at x = -240, -120, 0, 120 and 240, named "Star1" to
    // "Star5".
    for (int i = 0; i < 5; ++i) {
        auto& star = build::Image("Star" + std::to_string(i + 1), &panel.transform(),
                                  {-240.0f + 120.0f * static_cast<float>(i), 0}, {100, 100}, {0, 0, 0, 0})
                         .gameObject();
        auto& handler = star.AddComponent<Vostrel::RateItemHandler>();
        auto& lit = build::Backdrop("On", &star.transform(), {1, 0.85f, 0.1f, 1});
        // Both pictures cover the whole star, so they must let taps through to the star, which
        // carries the button. The star's own image is fully transparent.
        lit.raycastTarget = false;
        lit.gameObject().SetActive(false);
        auto& unlit = build::Backdrop("Off", &star.transform(), {0.4f, 0.4f, 0.4f, 1});
        unlit.raycastTarget = false;
        handler.m_EnableSprite = lit.gameObject().handle();
        handler.m_DisableSprite = unlit.gameObject().handle();
        ButtonClick::Bind(star.AddComponent<eui::Button>(), handler, &Vostrel::RateItemHandler::OnClick,
                          ButtonClick::ClickSound::First);
        // Filled from left to right, so index 0 is "Star1".
        rate.m_RateItems.push_back(handler.HandleAs<Vostrel::RateItemHandler>());
    }
    build::Button("ButtonSubmit", &panel.transform(), {0, -200}, {320, 120}, kButtonColour, "", rate,
                  &Vostrel::RateController::Rate, ButtonClick::ClickSound::First);
}

GameObject& BuildDialog(Transform* parent) {
    auto& canvas = build::Canvas("VostrelCanvas", parent, 300).gameObject();
    // Takes every tap meant for what lies below.
    build::Backdrop("Dim", &canvas.transform(), {0, 0, 0, 0.6f});

    auto& root = build::Placed("VostrelDialog", &canvas.transform(), {0, 0}, {900, 900});
    auto& controller = root.AddComponent<PopupController>();
    for (const DialogPanel& dialog : Panels()) {
        // The panels all stretch over the same root and would cover one another if several were
        // active.
        auto& panel = build::Backdrop("Panel_" + std::string(Vostrel::ToString(dialog.type)),
                                      &root.transform(), {0.12f, 0.12f, 0.16f, 1})
                          .gameObject();
        auto& popup = panel.AddComponent<Vostrel::VostrelPopup>();
        popup.type = dialog.type;
        popup.isCloseable = dialog.isCloseable;
        build::Label("Title", &panel.transform(), {0, 330}, kTextSize, dialog.title);
        build::Label("Text", &panel.transform(), {0, 180}, kTextSize, dialog.text);
        // Two buttons stand at -180 and 180, which leaves a gap of 40 between widths of 320; a
        // single one stands at 0. A third would land at 540, outside the root's half width of 450.
        float x = dialog.buttons.size() > 1 ? -180.0f : 0.0f;
        for (const auto& [name, action] : dialog.buttons) {
            build::Button(name, &panel.transform(), {x, -330}, {320, 120}, kButtonColour, "", controller,
                          action, ButtonClick::ClickSound::First);
            x += 360;
        }
        if (dialog.type == PopupType::RATE) BuildRatingRow(panel);
        panel.SetActive(false);
        // The controller keeps a handle and not a pointer; the panel object owns the popup.
        controller.m_Pops.push_back(popup.HandleAs<Vostrel::VostrelPopup>());
    }
    // Last, so it lies above the panels.
    auto& close = build::Button("ButtonClose", &root.transform(), {400, 400}, {100, 100}, kButtonColour, "");
    // Bound to the same method as the "ButtonOk" buttons, so both ways of closing run the same
    // code.
    ButtonClick::Bind(close, controller, kClose, ButtonClick::ClickSound::First);
    controller.m_ButtonClose = close.gameObject().handle();
    return canvas;
}

}  // namespace

void RegisterVostrelDialogTemplate() {
    engine::Templates::Register("UIs/UICanvas", BuildDialog);
}
