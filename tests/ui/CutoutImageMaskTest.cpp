/*
 * Checks at single screen points whether plain images and cut-outs are drawn under a mask, and
 * which stencil settings their materials carry. The fixture centres a masked frame on the canvas,
 * and Child hangs a larger graphic under a given parent, so a point can lie in the mask, in the
 * child alone or in neither. The points hold for a screen with its centre at 540, 960.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "ui/CutoutImageMask.h"

using namespace engine;
namespace eui = engine::ui;

namespace {

// A 400-wide masked frame in the middle of the screen with a 800-wide child over it; the child is a
// plain image or a cut-out.
struct Cutout : ::testing::Test {
    Runtime world;
    GameObject* frame = nullptr;

    void SetUp() override {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<eui::Canvas>();
        canvas.AddComponent<eui::RectTransform>().Stretch();
        frame = &GameObject::Create("Frame", &canvas.transform());
        frame->AddComponent<eui::RectTransform>().Place({0, 0}, {400, 400});
        frame->AddComponent<eui::Image>();
        frame->AddComponent<eui::Mask>();
    }
    // The child is centred on its parent, so the screen area it covers moves with the parent
    // chosen.
    template <class T>
    T& Child(const char* name, GameObject& parent) {
        auto& object = GameObject::Create(name, &parent.transform());
        object.AddComponent<eui::RectTransform>().Place({0, 0}, {800, 800});
        return object.AddComponent<T>();
    }
};

// The frame covers x 340 to 740 and its child 140 to 940, so 540 is in both, 840 in the child
// alone and 1040 in neither.
constexpr Vec2 kInsideMask{540, 960};
constexpr Vec2 kOutsideMaskInsideChild{540 + 300, 960};
constexpr Vec2 kOutsideBoth{540 + 500, 960};

TEST_F(Cutout, ACutoutDrawsItsRectangleExceptItsParentsMask) {
    auto& plain = Child<eui::Image>("Plain", *frame);
    auto& cutout = Child<Ozmira::CutoutImageMask>("Cutout", *frame);
    // A masked image draws only inside the mask; the cut-out only outside it.
    EXPECT_TRUE(eui::IsDrawnAt(plain, kInsideMask));
    EXPECT_FALSE(eui::IsDrawnAt(plain, kOutsideMaskInsideChild));
    EXPECT_FALSE(eui::IsDrawnAt(cutout, kInsideMask));
    EXPECT_TRUE(eui::IsDrawnAt(cutout, kOutsideMaskInsideChild));
    EXPECT_FALSE(eui::IsDrawnAt(cutout, kOutsideBoth));
    EXPECT_TRUE(eui::IsDrawnAt(*frame->GetComponent<eui::Image>(), kInsideMask));
    frame->GetComponent<eui::Mask>()->showMaskGraphic = false;
    EXPECT_FALSE(eui::IsDrawnAt(*frame->GetComponent<eui::Image>(), kInsideMask));
}

TEST_F(Cutout, EachQueryGivesANewCopyOfTheImagesMaterialWithNotEqual) {
    auto& cutout = Child<Ozmira::CutoutImageMask>("Cutout", *frame);
    auto own = std::make_shared<Material>("Glow");
    own->SetColor({1, 0, 0, 1});
    cutout.SetMaterial(own);
    const MaterialPtr first = cutout.materialForRendering();
    const MaterialPtr second = cutout.materialForRendering();
    // Every call is expected to build another copy, so comparing two results by pointer cannot
    // tell whether the material changed.
    EXPECT_NE(first, second);
    EXPECT_NE(first, own);
    EXPECT_EQ(first->name(), "Glow");
    EXPECT_EQ(first->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(first->GetInt(eui::kStencilCompProperty), static_cast<int>(eui::CompareFunction::NotEqual));
    EXPECT_EQ(first->GetInt(eui::kStencilProperty), 1) << "the reference of one mask level";
    EXPECT_FALSE(own->HasInt(eui::kStencilCompProperty)) << "the image's own material is left alone";
}

TEST_F(Cutout, WithoutAMaskAboveItACutoutDrawsNothing) {
    // The parent is the canvas, so no mask lies above. A not-equal test passes only where the
    // stencil differs from the reference, and with no mask level it is expected to pass nowhere.
    auto& loose = GameObject::Create("Loose", &frame->transform().parent()->gameObject().transform());
    loose.AddComponent<eui::RectTransform>().Place({0, 0}, {800, 800});
    auto& cutout = loose.AddComponent<Ozmira::CutoutImageMask>();
    EXPECT_FALSE(eui::IsDrawnAt(cutout, kInsideMask));
    EXPECT_FALSE(eui::IsDrawnAt(cutout, kOutsideMaskInsideChild));
    // Turning the frame's mask off frees its child the same way.
    auto& plain = Child<eui::Image>("Plain", *frame);
    frame->GetComponent<eui::Mask>()->SetEnabled(false);
    EXPECT_TRUE(eui::IsDrawnAt(plain, kOutsideMaskInsideChild));
    // With the mask off no stencil settings are needed, so the image's own material comes back and
    // not a copy.
    EXPECT_EQ(plain.materialForRendering(), plain.material());
}

TEST_F(Cutout, NestedMasksDrawOnlyWhereBothWrote) {
    auto& inner = GameObject::Create("Inner", &frame->transform());
    inner.AddComponent<eui::RectTransform>().Place({200, 0}, {400, 400});
    inner.AddComponent<eui::Image>();
    inner.AddComponent<eui::Mask>();
    // Children of the inner mask span x 340 to 1140, so all three points lie inside them and the
    // masks alone decide.
    auto& plain = Child<eui::Image>("Plain", inner);
    auto& cutout = Child<Ozmira::CutoutImageMask>("Cutout", inner);
    // The inner mask covers x 540..940 on screen; the frame covers 340..740.
    EXPECT_TRUE(eui::IsDrawnAt(plain, {700, 960}));
    EXPECT_FALSE(eui::IsDrawnAt(plain, {800, 960})) << "inside the inner mask only";
    EXPECT_FALSE(eui::IsDrawnAt(plain, {400, 960})) << "inside the frame only";
    EXPECT_FALSE(eui::IsDrawnAt(cutout, {700, 960}));
    EXPECT_TRUE(eui::IsDrawnAt(cutout, {800, 960}));
    // Each mask level holds one stencil bit: one level gives 1, two give 1 + 2 = 3.
    EXPECT_EQ(plain.materialForRendering()->GetInt(eui::kStencilProperty), 3);
}

}  // namespace
