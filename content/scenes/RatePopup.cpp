/*
 * Registers a template that builds the rating popup: five stars, a feedback line, a submit button
 * in two states and a close button. The popup's manager sits on the root and receives handles to
 * the parts it has to change. Star taps reach it with the star's index, while the green submit
 * button and the close button both call its hide method.
 */
#include "content/scenes/RatePopup.h"

#include <string>

#include "content/scenes/Builders.h"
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

using ButtonClick::ClickSound;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using Quivra::Rate::RateManager;
namespace eui = engine::ui;

namespace {

constexpr engine::Color kFace{0.95f, 0.95f, 0.95f, 1};

// The popup's buttons grow while they are pressed and play the click sound, then act.
GameObject& BuildRatePopup(Transform* parent) {
    auto& canvas = build::Canvas("RatePopup", parent, 120);
    canvas.overrideSorting = true;
    // Hidden by a disabled canvas and zero alpha rather than an inactive object, so the manager on
    // the same object stays active and can bring the popup up.
    canvas.SetEnabled(false);
    auto& root = canvas.gameObject();
    auto& group = root.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    auto& rate = root.AddComponent<RateManager>();
    const auto self = rate.HandleAs<RateManager>();

    auto& backdrop = build::Backdrop("Backdrop", &root.transform(), {0, 0, 0, 0.7f}).gameObject();
    // The manager gets the button's handle; no click action is bound here.
    rate.btnBackdrop = backdrop.AddComponent<eui::Button>().HandleAs<eui::Button>();

    auto& container = build::Image("Container", &root.transform(), {0, 0}, {900, 852}, {1, 1, 1, 1});
    rate.container =
        container.gameObject().GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    auto& title =
        build::Label("Title", &container.transform(), {0, 300}, {800, 120}, "Do you like this game?");
    title.SetColor(build::kDarkInk);
    rate.titleObject = title.gameObject().handle();
    // At the same place as the title, as a marker that stays put if the title is moved.
    rate.topPoint = build::Placed("TopPoint", &container.transform(), {0, 300}, {10, 10}).handle();

    auto& stars = build::Placed("StarRow", &container.transform(), {0, 100}, {800, 140});
    rate.starRow = stars.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    for (int i = 0; i < 5; ++i) {
        // The centres run from -320 in steps of 160 to 320, so the row is centred on 0, and stars
        // 140 wide stand 20 apart. Names count from 1, while the index given to the manager counts
        // from 0.
        auto& star = build::Button("Star" + std::to_string(i + 1), &stars.transform(),
                                   {-320.0f + 160.0f * i, 0}, {140, 140}, kFace, "*");
        star.gameObject().AddComponent<Quivra::Rate::ButtonScale>();
        // The index is captured by value, since the loop variable changes and then goes away; the
        // handle is checked in case the manager is gone by the time of a tap.
        ButtonClick::AddListener(star, [self, i] {
            if (self) self->OnStarClick(i);
        });
        auto& lit = build::Mark("On", &star.transform(), {0, 0}, {140, 140}, {1, 0.8f, 0.1f, 1}).gameObject();
        lit.SetActive(false);
        // Added in loop order, so starsOn[i] is the lit face of the star that reports i.
        rate.starsOn.push_back(lit.handle());
    }

    auto& feedbackText = build::Label("Feedback", &container.transform(), {0, -80}, {800, 200},
                                      "Tell us how we can do better");
    feedbackText.SetColor(build::kDarkInk);
    auto& feedback = feedbackText.gameObject();
    // Active but scaled to nothing, so the line is invisible until its scale is raised.
    feedback.transform().SetLocalScale(engine::Vec3::Zero());
    rate.feedbackObj = feedback.handle();

    auto& gray =
        build::Image("SubmitGray", &container.transform(), {0, -320}, {360, 120}, {0.6f, 0.6f, 0.6f, 1})
            .gameObject();
    build::Caption("Label", &gray.transform(), "Submit");
    rate.objSubmitGray = gray.handle();
    // Lies exactly over the gray one, with the same place, size and caption. The gray one is a
    // plain image without a click action; the popup starts with it showing and the green button
    // inactive.
    auto& green =
        build::Button("SubmitGreen", &container.transform(), {0, -320}, {360, 120}, kFace, "Submit");
    green.gameObject().AddComponent<Quivra::Rate::ButtonScale>();
    ButtonClick::Bind(green, rate, &RateManager::HidePopup, ClickSound::First);
    rate.objSubmitGreen = green.gameObject().handle();
    green.gameObject().SetActive(false);
    auto& close = build::Button("BtnClose", &container.transform(), {400, 380}, {100, 100}, kFace, "X");
    close.gameObject().AddComponent<Quivra::Rate::ButtonScale>();
    ButtonClick::Bind(close, rate, &RateManager::HidePopup, ClickSound::First);

    rate.canvas = canvas.HandleAs<eui::Canvas>();
    rate.canvasGroup = group.HandleAs<eui::CanvasGroup>();
    return root;
}

}  // namespace

// Only stores the builder under the template's name; no popup exists until the template is
// instantiated, so this has to run before that.
void RegisterRatePopup() {
    engine::Templates::Register(kRatePopupTemplate, BuildRatePopup);
}
