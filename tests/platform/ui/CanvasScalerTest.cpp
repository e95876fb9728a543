/*
 * Checks how a canvas scaler turns the screen size into a scale factor, and that layout and hit
 * testing both follow that factor. The tests share one canvas with a centred box and a corner box,
 * and vary the global screen resolution and the width-or-height match around it.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"

namespace engine::ui::testing {
namespace {

// A scaled canvas with a 200 x 100 box at its centre and one 100 x 100 in its lower-left corner.
struct ScaledCanvas : UiFixture {
    CanvasScaler* scaler = nullptr;
    GameObject* box = nullptr;
    GameObject* corner = nullptr;

    // Called by each test rather than from SetUp, so that a test can choose the resolution before
    // the canvas exists.
    void Build() {
        GameObject& canvas = MakeCanvas("Canvas");
        scaler = &canvas.AddComponent<CanvasScaler>();
        box = &MakeBox("Box", canvas, {0, 0}, {200, 100});
        corner = &MakeBox("Corner", canvas, {50, 50}, {100, 100});
        // The last argument anchors the box to the lower-left corner, so its centre lies 50 units
        // from both edges and its left side stays at x = 0 at any scale.
        corner->GetComponent<RectTransform>()->Place({50, 50}, {100, 100}, {0, 0});
    }
    // The resolution is global state; left changed, it would shift the screen centre for tests
    // that run later.
    ~ScaledCanvas() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_F(ScaledCanvas, AtTheReferenceSizeNothingMoves) {
    Build();
    for (const float match : {0.0f, 0.5f, 1.0f}) {
        scaler->matchWidthOrHeight = match;
        EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1);
        const Rect r = box->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FLOAT_EQ(r.x, 440);
        EXPECT_FLOAT_EQ(r.y, 910);
        EXPECT_FLOAT_EQ(r.width, 200);
    }
}

// With match 0 the width ratio counts, with 1 the height ratio, and 0.5 gives their geometric
// mean. For 1080 x 2340 the ratios are 1 and 2340 / 1920 = 1.21875, so the blend is sqrt(1.21875),
// about 1.104.
TEST_F(ScaledCanvas, OtherScreensScaleByWidthHeightOrABlend) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f},
        {540, 960, 1, 0.5f},
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 1.21875f},
        {1080, 2340, 0.5f, std::sqrt(1.21875f)},
        {2160, 1920, 1, 1},
    };
    Build();
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height << " " << c.match;
        const Rect r = box->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.width, 200 * c.scale, 1e-3);
        EXPECT_NEAR(r.x + r.width / 2, c.width / 2.0f, 1e-3) << "still centred";
        const Rect corner = this->corner->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(corner.x, 0, 1e-3) << "still in the corner";
        EXPECT_NEAR(corner.width, 100 * c.scale, 1e-3);
        const Rect canvas =
            this->box->transform().parent()->gameObject().GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(canvas.width * c.scale, c.width, 1e-2) << "the canvas in its own units";
    }
}

TEST_F(ScaledCanvas, TapsFindTheScaledWidgets) {
    Screen::SetResolution(540, 960);
    Build();
    Frame();
    EXPECT_EQ(TopName({270, 480}), "Box");
    // At scale 0.5 the box spans x from 220 to 320, so 330 misses it; at full size it would reach
    // 370.
    EXPECT_EQ(TopName({270 + 60, 480}), "") << "outside the half-size box";
    EXPECT_EQ(TopName({25, 25}), "Corner");
    EXPECT_TRUE(TapWidget(*box));
}

}  // namespace
}  // namespace engine::ui::testing
