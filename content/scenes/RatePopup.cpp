#include "content/scenes/RatePopup.h"

#include <string>

#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiWidgets.h"
#include "foundation/ButtonClick.h"
#include "liveops/ButtonScale.h"
#include "liveops/RateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using Quivra::Rate::RateManager;
namespace eui = engine::ui;
namespace ui = content::ui;

namespace {

// A button that grows while it is pressed.
eui::Button& ButtonWidget(const std::string& name, Transform& parent, Vec2 at, Vec2 size, std::string label) {
    auto& button = ui::LabelledButton(name, parent, at, size, std::move(label));
    button.gameObject().AddComponent<Quivra::Rate::ButtonScale>();
    return button;
}

GameObject& BuildRatePopup(Transform* parent) {
    auto& root = ui::Widget("RatePopup", parent, {0, 0}, {0, 0});
    root.GetComponent<eui::RectTransform>()->Stretch();
    auto& canvas = root.AddComponent<eui::Canvas>();
    canvas.sortingOrder = 120;
    canvas.overrideSorting = true;
    canvas.SetEnabled(false);
    auto& group = root.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    auto& rate = root.AddComponent<RateManager>();
    const auto self = rate.HandleAs<RateManager>();

    auto& backdrop = ui::Cover("Backdrop", &root.transform(), {0, 0, 0, 0.7f});
    rate.btnBackdrop = backdrop.AddComponent<eui::Button>().HandleAs<eui::Button>();

    auto& container = ui::Widget("Container", &root.transform(), {0, 0}, {900, 852});
    container.AddComponent<eui::Image>().SetColor({1, 1, 1, 1});
    rate.container = container.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    auto& title = ui::Label("Title", container.transform(), {0, 300}, {800, 120}, "Do you like this game?");
    title.SetColor(content::kDarkCaption);
    rate.titleObject = title.gameObject().handle();
    rate.topPoint = ui::Widget("TopPoint", &container.transform(), {0, 300}, {10, 10}).handle();

    auto& stars = ui::Widget("StarRow", &container.transform(), {0, 100}, {800, 140});
    rate.starRow = stars.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    for (int i = 0; i < 5; ++i) {
        auto& star = ButtonWidget("Star" + std::to_string(i + 1), stars.transform(),
                                  {-320.0f + 160.0f * i, 0}, {140, 140}, "*");
        ButtonClick::AddListener(star, [self, i] {
            if (self) self->OnStarClick(i);
        });
        auto& lit = ui::Widget("On", &star.transform(), {0, 0}, {140, 140});
        auto& glow = lit.AddComponent<eui::Image>();
        glow.SetColor({1, 0.8f, 0.1f, 1});
        glow.raycastTarget = false;
        lit.SetActive(false);
        rate.starsOn.push_back(lit.handle());
    }

    auto& feedbackText =
        ui::Label("Feedback", container.transform(), {0, -80}, {800, 200}, "Tell us how we can do better");
    feedbackText.SetColor(content::kDarkCaption);
    auto& feedback = feedbackText.gameObject();
    feedback.transform().SetLocalScale(engine::Vec3::Zero());
    rate.feedbackObj = feedback.handle();

    auto& gray = ui::Widget("SubmitGray", &container.transform(), {0, -320}, {360, 120});
    gray.AddComponent<eui::Image>().SetColor({0.6f, 0.6f, 0.6f, 1});
    ui::Label("Label", gray.transform(), {0, 0}, {360, 120}, "Submit");
    rate.objSubmitGray = gray.handle();
    auto& green = ButtonWidget("SubmitGreen", container.transform(), {0, -320}, {360, 120}, "Submit");
    ButtonClick::AddListener(green, [self] {
        if (self) self->HidePopup();
    });
    rate.objSubmitGreen = green.gameObject().handle();
    green.gameObject().SetActive(false);
    auto& close = ButtonWidget("BtnClose", container.transform(), {400, 380}, {100, 100}, "X");
    ButtonClick::AddListener(close, [self] {
        if (self) self->HidePopup();
    });

    rate.canvas = canvas.HandleAs<eui::Canvas>();
    rate.canvasGroup = group.HandleAs<eui::CanvasGroup>();
    return root;
}

}  // namespace

void RegisterRatePopup() {
    engine::Templates::Register(kRatePopupTemplate, BuildRatePopup);
}
