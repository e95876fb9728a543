/*
 * Drives the UI tween shortcuts on one world object that carries a canvas group, an image, a text
 * and a rect transform, all set to known values first. A table-driven suite starts a one-second
 * shortcut per case, checks half way that the end is not reached yet, then checks the exact end.
 * Separate tests cover a fade that takes over from another, killing by target, and the loss of a
 * target component. Tween time advances through the frame helper in steps of 0.125 s, so eight
 * frames make one second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Text.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace engine::testing {
namespace {

class UiTweens : public TweenFixture {
  public:  // the case table reaches the widgets
    // Must stay the first member: the references below are initialised from it in declaration
    // order. TearDown empties the tween engine before the destructor frees the world, so no tween
    // outlives its widgets.
    std::unique_ptr<World> world = std::make_unique<World>();
    GameObject& object = world->CreateObject("Panel");
    ui::CanvasGroup& group = object.AddComponent<ui::CanvasGroup>();
    ui::Image& image = object.AddComponent<ui::Image>();
    ui::Text& text = object.AddComponent<ui::Text>();
    ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();

    void SetUp() override {
        TweenFixture::SetUp();
        image.SetColor({1, 0, 0, 1});
        text.SetColor({0, 1, 0, 0.5f});
        image.SetFillAmount(0);
        // The table relies on these starting values. AnchorPosY, for example, has to end at {10,
        // -852}, where the 10 is the x set here.
        rect.Place({10, 20}, {100, 50});
    }
};

// Both functions take the fixture because the table is built before any widget exists. atEnd must
// be false for the values from SetUp, or the half-way check fails.
struct UiCase {
    const char* name;
    std::function<Tween(UiTweens&)> start;
    std::function<bool(UiTweens&)> atEnd;
};

class UiShortcuts : public UiTweens, public ::testing::WithParamInterface<UiCase> {};

TEST_P(UiShortcuts, ReachTheirEndAndLeaveTheRestAlone) {
    const UiCase& c = GetParam();
    Tween tween = c.start(*this);
    // 4 x 0.125 s is half of the one-second tween. atEnd compares exactly, so any value short of
    // the end counts as still on its way.
    Frames(4);
    EXPECT_FALSE(c.atEnd(*this)) << c.name << " is still on its way";
    Frames(4);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(c.atEnd(*this)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, UiShortcuts,
    ::testing::Values(UiCase{"FadeGroup", [](UiTweens& u) { return Tweens::Fade(u.group, 0, 1); },
                             [](UiTweens& u) { return u.group.alpha() == 0; }},
                      UiCase{"FadeImage", [](UiTweens& u) { return Tweens::Fade(u.image, 0.25f, 1); },
                             [](UiTweens& u) {
                                 // The fade may change alpha alone, so the red from SetUp has to
                                 // survive it.
                                 return u.image.color() == engine::Color{1, 0, 0, 0.25f};
                             }},
                      UiCase{"FadeText", [](UiTweens& u) { return Tweens::Fade(u.text, 1, 1); },
                             [](UiTweens& u) {
                                 return u.text.color() == engine::Color{0, 1, 0, 1};
                             }},
                      UiCase{"ColorImage",
                             [](UiTweens& u) {
                                 return Tweens::Color(u.image, {0, 0, 1, 0.5f}, 1);
                             },
                             [](UiTweens& u) {
                                 return u.image.color() == engine::Color{0, 0, 1, 0.5f};
                             }},
                      UiCase{"FillAmount", [](UiTweens& u) { return Tweens::FillAmount(u.image, 1, 1); },
                             [](UiTweens& u) { return u.image.fillAmount() == 1; }},
                      UiCase{"AnchorPos",
                             [](UiTweens& u) {
                                 return Tweens::AnchorPos(u.rect, {-5, 7}, 1);
                             },
                             [](UiTweens& u) {
                                 return u.rect.anchoredPosition() == Vec2{-5, 7};
                             }},
                      UiCase{"AnchorPosY", [](UiTweens& u) { return Tweens::AnchorPosY(u.rect, -852, 1); },
                             [](UiTweens& u) {
                                 return u.rect.anchoredPosition() == Vec2{10, -852};
                             }},
                      UiCase{"AnchorPosX", [](UiTweens& u) { return Tweens::AnchorPosX(u.rect, 3, 1); },
                             [](UiTweens& u) {
                                 return u.rect.anchoredPosition() == Vec2{3, 20};
                             }},
                      UiCase{"SizeDelta",
                             [](UiTweens& u) {
                                 return Tweens::SizeDelta(u.rect, {200, 0}, 1);
                             },
                             [](UiTweens& u) {
                                 return u.rect.sizeDelta() == Vec2{200, 0};
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTweens, FadeStartsFromTheCurrentAlpha) {
    // A new fade-in taking over from a fade-out half way.
    Tweens::Fade(group, 0, 1).SetEase(Ease::Linear);
    Frames(4);
    // The kill has to leave alpha where it stands, at 0.5. The second fade then covers half of the
    // way from 0.5 to 1 and reaches 0.75; starting from 0 it would reach 0.5, and from 1 it would
    // stay at 1.
    TweenEngine::KillTweensOf(&group);
    Tweens::Fade(group, 1, 1).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(group.alpha(), 0.75f);
}

TEST_F(UiTweens, KillByTargetTellsTheGroupFromItsTransform) {
    Tween fade = Tweens::Fade(group, 0, 1);
    Tween move = Tweens::Move(object.transform(), {5, 5, 5}, 1);
    // Group and transform belong to the same object, so a kill that matched by object would return
    // 2 here and end the move as well.
    EXPECT_EQ(TweenEngine::KillTweensOf(&group), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(TweenEngine::KillTweensOf(&object.transform()), 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(UiTweens, DestroyedComponentEndsItsTweenSilently) {
    bool killed = false;
    Tween fade = Tweens::Fade(group, 0, 1).OnKill([&] { killed = true; });
    // Runs for two frames in all, 0.25 s of its second, so it is still active at the end unless
    // the loss of the group takes it down too.
    Tween fill = Tweens::FillAmount(image, 1, 1);
    Frames(1);
    world->Destroy(group);
    world->Step(0);
    // Nothing kills the fade explicitly: this update has to notice that its target is gone and
    // drop it without calling OnKill.
    Frames(1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(killed);
    EXPECT_TRUE(fill.IsActive()) << "another component of the same object lives on";
}

}  // namespace
}  // namespace engine::testing
