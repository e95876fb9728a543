/*
 * Draws small scenes into a 200 x 120 picture and compares pixels by colour, count and position.
 * ScreenFixture holds the world, a root canvas and the renderer; a test adds boxes under a canvas,
 * calls Draw to paint the canvases over black, and reads the result. The camera test goes through
 * Render instead, which adds the camera's picture and the sprites. Boxes are placed by offsets
 * from their parent's centre, while pixels count from the lower left corner, so the middle of the
 * canvas is pixel (100, 60).
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/image/Sprite.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// IsBlack compares all four channels, so a background pixel counts as untouched only while its
// alpha also stays 255.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color kRed{1, 0, 0, 1};

// A small screen with one root canvas (no scaler: a canvas unit is a pixel), drawn over black.
class ScreenFixture : public ::testing::Test {
  public:
    ScreenFixture() {
        // The resolution is static and outlives the fixture, so the destructor has to put the
        // default back for later tests.
        Screen::SetResolution(200, 120);
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<RectTransform>().Stretch();
        canvas.AddComponent<Canvas>();
    }
    ~ScreenFixture() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // An object with a rectangle: `centre` relative to its parent's centre.
    GameObject& Box(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.SetLayer(Layers::UI);
        object.AddComponent<RectTransform>().Place(centre, size);
        return object;
    }
    Image& ImageBox(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size, Color colour) {
        Image& image = Box(name, parent, centre, size).AddComponent<Image>();
        image.SetColor(colour);
        return image;
    }

    // Gone before the next picture.
    void Drop(GameObject& object) {
        GameObject::Destroy(object);
        world.RunFrames(1);
    }

    Texture2D Draw() {
        Texture2D picture(Screen::width(), Screen::height(), kBlack);
        renderer->DrawCanvases(picture);
        return picture;
    }

    // Pixels of the picture inside [x0, x1) x [y0, y1) for which `test` holds.
    static int Count(const Texture2D& picture, int x0, int y0, int x1, int y1,
                     const std::function<bool(Color32)>& test) {
        // The upper bounds are excluded, so a full region counts (x1 - x0) * (y1 - y0) pixels and
        // the region 0, 0, 0, 0 counts none; the table below uses that one where a case forbids no
        // area.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(picture.GetPixel32(x, y));
        return n;
    }
    static bool IsBlack(Color32 c) { return c == kBlack; }

    World world;
    GameObject& canvas = GameObject::Create("Canvas");
    // Holds either a renderer or an error text, which is why the tests assert it before Draw
    // dereferences it.
    Expected<ScreenRenderer, std::string> renderer = ScreenRenderer::Create();
};

TEST_F(ScreenFixture, AButtonsRectangleHasItsColourAndNothingOutsideIt) {
    ASSERT_TRUE(renderer) << renderer.error();
    Image& image = ImageBox("Button", canvas, {0, 0}, {40, 20}, kRed);
    image.gameObject().AddComponent<Button>();
    const Texture2D picture = Draw();
    // The rectangle is x 80..120, y 50..70 on the 200 x 120 screen.
    EXPECT_EQ(Count(picture, 80, 50, 120, 70,
                    [](Color32 c) {
                        return c == Color32{255, 0, 0, 255};
                    }),
              40 * 20);
    EXPECT_EQ(Count(picture, 0, 0, 200, 120, IsBlack), 200 * 120 - 40 * 20);
}

// What the tint of a selectable's state does to its graphic: a phone shows a disabled or a held button
// darker, and a disabled one half see-through.
TEST_F(ScreenFixture, ASelectablesStateTintsItsTargetGraphic) {
    ASSERT_TRUE(renderer) << renderer.error();
    InstallEventSystem(world);
    Image& image = ImageBox("Button", canvas, {0, 0}, {40, 20}, Color::White());
    Button& button = image.gameObject().AddComponent<Button>();
    world.RunFrames(1);
    EXPECT_EQ(Draw().GetPixel32(100, 60), (Color32{255, 255, 255, 255})) << "normal";
    button.interactable = false;
    // The tint turns white into 200 and its half alpha blends that with black: 200 * 0.5 + 0 * 0.5
    // = 100. The picture itself stays opaque.
    EXPECT_EQ(Draw().GetPixel32(100, 60), (Color32{100, 100, 100, 255})) << "disabled: 200/255 at half alpha";
    button.interactable = true;
    // A tint on another graphic leaves the button's own image alone.
    Image& other = ImageBox("Other", canvas, {60, 0}, {20, 20}, Color::White());
    // Pixel (160, 60) is the middle of Other, which spans x 150..170; it now takes the tint that
    // the button's own image had before.
    button.targetGraphic = other.HandleAs<Graphic>();
    button.interactable = false;
    const Texture2D picture = Draw();
    EXPECT_EQ(picture.GetPixel32(100, 60), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(picture.GetPixel32(160, 60), (Color32{100, 100, 100, 255}));
}

TEST_F(ScreenFixture, ALabelsRectangleHasInkOfItsColour) {
    ASSERT_TRUE(renderer) << renderer.error();
    GameObject& label = Box("Label", canvas, {0, 0}, {160, 40});
    Text& text = label.AddComponent<Text>();
    text.SetText("Hello");
    text.fontSize = 24;
    text.SetColor({0, 1, 0, 1});
    const Texture2D picture = Draw();
    const auto green = [](Color32 c) { return c.g > 200 && c.r == 0 && c.b == 0; };
    EXPECT_GT(Count(picture, 20, 40, 180, 80, green), 50);
    // Black is counted everywhere and ink only inside the label, so an ink pixel outside falls in
    // neither count and the sum drops below 24000.
    EXPECT_EQ(Count(picture, 0, 0, 200, 120, IsBlack) + Count(picture, 20, 40, 180, 80, std::not_fn(IsBlack)),
              200 * 120)
        << "ink outside the label's rectangle";
    // Centred by default: as much ink left of the middle as right of it, give or take a stroke.
    const int left = Count(picture, 20, 40, 100, 80, std::not_fn(IsBlack));
    const int right = Count(picture, 100, 40, 180, 80, std::not_fn(IsBlack));
    // The allowed difference is a quarter of all the ink: with 240 pixels left and 200 right, 40
    // is within 110.
    EXPECT_NEAR(left, right, (left + right) / 4);
}

// Alignment, wrapping and rich-text tags: where the ink goes, and in which colour.
TEST_F(ScreenFixture, ATextIsPlacedWrappedAndStyledAsItsFieldsAndTagsSay) {
    ASSERT_TRUE(renderer) << renderer.error();
    struct Case {
        const char* what;
        std::string text;
        TextAnchor alignment;
        HorizontalWrapMode wrap;
        // Ink in [x0, x1) x [y0, y1) of the 180 x 100 label at x 10..190, y 10..110, and none of it in
        // the region after.
        int inX0, inY0, inX1, inY1;
        int outX0, outY0, outX1, outY1;
        std::function<bool(Color32)> ink;
    };
    const auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const auto red = [](Color32 c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    // y grows upwards, so the label's top edge is y 110 and UpperLeft ink lies in 80..110. The two
    // long-line cases mirror each other: wrapped text must reach the band y 40..80 and leave x
    // 190..200 empty, unwrapped text must enter x 190..200 and leave the label empty below y 70.
    // In the size case the ink is looked for at least 40 pixels above the label's lower edge, out
    // of reach for letters of size 24.
    const Case cases[] = {
        {"upper left", "Ab", TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, 10, 80, 50, 110, 100, 10, 190,
         110, white},
        {"lower right", "Ab", TextAnchor::LowerRight, HorizontalWrapMode::Wrap, 150, 10, 190, 40, 10, 10, 100,
         110, white},
        {"a long line wraps onto a second line", "word word word word word", TextAnchor::UpperLeft,
         HorizontalWrapMode::Wrap, 10, 40, 190, 80, 190, 10, 200, 120, white},
        {"without wrapping it runs past the edge", "word word word word word", TextAnchor::UpperLeft,
         HorizontalWrapMode::Overflow, 190, 80, 200, 110, 10, 10, 190, 70, white},
        {"a colour tag colours what it encloses", "<color=#FF0000>Red</color>", TextAnchor::MiddleCenter,
         HorizontalWrapMode::Wrap, 10, 10, 190, 110, 0, 0, 0, 0, red},
        {"a size tag makes taller letters", "<size=60>H</size>", TextAnchor::LowerLeft,
         HorizontalWrapMode::Wrap, 10, 50, 60, 70, 0, 0, 0, 0, white},
    };
    for (const Case& c : cases) {
        GameObject& object = Box(c.what, canvas, {0, 0}, {180, 100});
        Text& text = object.AddComponent<Text>();
        text.SetText(c.text);
        text.fontSize = 24;
        text.alignment = c.alignment;
        text.horizontalOverflow = c.wrap;
        const Texture2D picture = Draw();
        EXPECT_GT(Count(picture, c.inX0, c.inY0, c.inX1, c.inY1, c.ink), 10) << c.what;
        EXPECT_EQ(Count(picture, c.outX0, c.outY0, c.outX1, c.outY1, std::not_fn(IsBlack)), 0) << c.what;
        Drop(object);
    }
    // A tag the game does not use is shown as written, and a bold one is drawn heavier.
    GameObject& plain = Box("Plain", canvas, {0, 0}, {180, 100});
    Text& text = plain.AddComponent<Text>();
    text.fontSize = 24;
    text.SetText("<q>");
    // Were the tag swallowed, the label would hold no letters and this count would be 0.
    const int shown = Count(Draw(), 0, 0, 200, 120, std::not_fn(IsBlack));
    EXPECT_GT(shown, 20);
    text.SetText("WW");
    const int regular = Count(Draw(), 0, 0, 200, 120, white);
    text.SetText("<b>WW</b>");
    // Bold must gain more than a quarter: if the plain letters give 400 bright pixels, the bold
    // ones need over 500.
    EXPECT_GT(Count(Draw(), 0, 0, 200, 120, white), regular * 5 / 4);
}

// What must leave nothing on the screen, and what clips or fades it.
TEST_F(ScreenFixture, HiddenWindowsMasksAndFadingGroupsShapeWhatIsDrawn) {
    ASSERT_TRUE(renderer) << renderer.error();
    struct Case {
        const char* what;
        std::function<void(GameObject& window, Image& content)> make;
        // Pixels of the content's rectangle (x 60..140, y 20..100) that show it, and the colour of its
        // centre.
        int shown;
        Color32 centre;
    };
    // The content is 80 x 80 in a 40 x 40 window with the same centre, so it sticks out 20 pixels
    // on each side. Unclipped it shows 6400 pixels; a mask on the window cuts it to x 80..120, y
    // 40..80, which is 1600. Alphas blend red with black: 255 * 0.5 = 127.5 is stored as 128, and
    // two groups give 255 * 0.25 = 63.75, stored as 64.
    const Case cases[] = {
        {"an open window", [](GameObject&, Image&) {}, 80 * 80, {255, 0, 0, 255}},
        {"a hidden window leaves nothing", [](GameObject& w, Image&) { w.SetActive(false); }, 0, kBlack},
        {"a disabled canvas leaves nothing",
         [](GameObject& w, Image&) { w.AddComponent<Canvas>().SetEnabled(false); }, 0, kBlack},
        {"a rectangle mask clips to its rectangle",
         [](GameObject& w, Image&) { w.AddComponent<RectMask2D>(); },
         40 * 40,
         {255, 0, 0, 255}},
        {"a mask clips to its graphic",
         [](GameObject& w, Image&) {
             w.AddComponent<Image>().SetColor({0, 0, 1, 1});
             w.AddComponent<Mask>().showMaskGraphic = false;
         },
         40 * 40,
         {255, 0, 0, 255}},
        {"a fading window is blended by its alpha",
         [](GameObject& w, Image&) { w.AddComponent<CanvasGroup>().SetAlpha(0.5f); },
         80 * 80,
         {128, 0, 0, 255}},
        {"groups multiply their alphas",
         [](GameObject& w, Image& content) {
             w.AddComponent<CanvasGroup>().SetAlpha(0.5f);
             content.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
         },
         80 * 80,
         {64, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        GameObject& window = Box("Window", canvas, {0, 0}, {40, 40});
        Image& content = ImageBox("Content", window, {0, 0}, {80, 80}, kRed);
        c.make(window, content);
        const Texture2D picture = Draw();
        EXPECT_EQ(Count(picture, 60, 20, 140, 100, [](Color32 p) { return p.r > 0; }), c.shown) << c.what;
        EXPECT_EQ(picture.GetPixel32(100, 60), c.centre) << c.what;
        // For a clipped case 24000 - 1600 = 22400 pixels must stay black. This also catches stray
        // colours without red in them, which the first count passes over.
        EXPECT_EQ(Count(picture, 0, 0, 200, 120, IsBlack), 200 * 120 - c.shown)
            << c.what << ": nothing outside";
        // Dropping the window has to take its content along, or the exact counts of the next case
        // would include it.
        Drop(window);
    }
}

TEST_F(ScreenFixture, ShownMaskGraphicDrawsUnderWhatItClips) {
    ASSERT_TRUE(renderer) << renderer.error();
    // The frame spans x 80..120. The content's centre lies 10 to the right, so it spans x 90..130
    // and leaves three zones to sample: the frame alone at 85, both at 115, and the content beyond
    // the frame at 125. showMaskGraphic keeps its default here, unlike in the table above.
    Image& frame = ImageBox("Frame", canvas, {0, 0}, {40, 40}, {0, 0, 1, 1});
    frame.gameObject().AddComponent<Mask>();
    ImageBox("Content", frame.gameObject(), {10, 0}, {40, 20}, kRed);
    const Texture2D picture = Draw();
    EXPECT_EQ(picture.GetPixel32(85, 60), (Color32{0, 0, 255, 255})) << "the mask's own graphic";
    EXPECT_EQ(picture.GetPixel32(115, 60), (Color32{255, 0, 0, 255})) << "the content over it";
    EXPECT_EQ(picture.GetPixel32(125, 60), kBlack) << "the content past the mask";
}

TEST_F(ScreenFixture, HigherSortingOrdersDrawOverLowerOnesAndLaterSiblingsOverEarlier) {
    ASSERT_TRUE(renderer) << renderer.error();
    // The four boxes are 40 wide and each starts 20 further right: x 60..100, 80..120, 100..140
    // and 120..160. Pixel 75 lies in the first alone, 95 in the first two, 115 in the second and
    // third, 135 in the last two and 150 in the last alone.
    ImageBox("Under", canvas, {-20, 0}, {40, 40}, kRed);
    ImageBox("Over", canvas, {0, 0}, {40, 40}, {0, 1, 0, 1});
    GameObject& top = GameObject::Create("Top");
    top.AddComponent<RectTransform>().Stretch();
    // Top is created before Later, so if creation order alone decided, Late would cover Popup at x
    // 135.
    top.AddComponent<Canvas>().sortingOrder = 5;
    ImageBox("Popup", top, {20, 0}, {40, 40}, {0, 0, 1, 1});
    // A canvas later in the scene with the default order draws under the top one.
    GameObject& later = GameObject::Create("Later");
    later.AddComponent<RectTransform>().Stretch();
    later.AddComponent<Canvas>();
    ImageBox("Late", later, {40, 0}, {40, 40}, {1, 1, 1, 1});
    const Texture2D picture = Draw();
    EXPECT_EQ(picture.GetPixel32(75, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(95, 60), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(115, 60), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(picture.GetPixel32(135, 60), (Color32{0, 0, 255, 255})) << "the top canvas over the later one";
    EXPECT_EQ(picture.GetPixel32(150, 60), (Color32{255, 255, 255, 255}));
}

TEST_F(ScreenFixture, AFilledImageShowsItsFillAmountByItsMethod) {
    ASSERT_TRUE(renderer) << renderer.error();
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        float amount;
        // Pixels of the 80 x 80 image at x 60..140, y 20..100 tested: one filled, one not.
        int filledX, filledY, emptyX, emptyY;
    };
    // A quarter of 80 pixels is 20, so a horizontal fill covers x 60..80 from origin 0 and x
    // 120..140 from origin 1; the vertical ones fill 40 rows from the lower or the upper edge. The
    // radial cases sweep clockwise: Radial360 starts at the bottom, so a quarter fills the lower
    // left and a half the whole left side. Radial90 turns about the lower left corner and
    // Radial180 about the middle of the lower edge, both starting on the left.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, 65, 60, 85, 60}, {M::Horizontal, 1, 0.25f, 135, 60, 115, 60},
        {M::Vertical, 0, 0.5f, 100, 30, 100, 90},  {M::Vertical, 1, 0.5f, 100, 90, 100, 30},
        {M::Radial360, 0, 0.5f, 70, 60, 130, 60},  {M::Radial360, 0, 0.25f, 70, 30, 70, 90},
        {M::Radial90, 0, 0.5f, 70, 90, 130, 30},   {M::Radial180, 0, 0.5f, 70, 30, 130, 30},
    };
    for (const Case& c : cases) {
        Image& image = ImageBox("Fill", canvas, {0, 0}, {80, 80}, kRed);
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        const Texture2D picture = Draw();
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                                 std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_EQ(picture.GetPixel32(c.filledX, c.filledY), (Color32{255, 0, 0, 255})) << what;
        EXPECT_EQ(picture.GetPixel32(c.emptyX, c.emptyY), kBlack) << what;
        Drop(image.gameObject());
    }
}

TEST_F(ScreenFixture, ImagesShowTheirSpriteAtItsAspectAndRawImagesTheirTexture) {
    ASSERT_TRUE(renderer) << renderer.error();
    // A 2 x 1 sprite: red on the left, green on the right.
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel32(0, 0, {255, 0, 0, 255});
    texture->SetPixel32(1, 0, {0, 255, 0, 255});
    const auto sprite = std::make_shared<const Sprite>(*Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}));
    Image& image = ImageBox("Picture", canvas, {0, 0}, {80, 80}, Color::White());
    image.SetSprite(sprite);
    // Fitting 2:1 into 80 x 80 gives 80 x 40, so the picture covers y 40..80 and the pixel at y 95
    // is inside the rectangle but unpainted.
    image.preserveAspect = true;
    Texture2D picture = Draw();
    EXPECT_EQ(picture.GetPixel32(70, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(130, 60), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(100, 95), kBlack) << "the 80 x 40 picture leaves the rest of its rectangle";
    Drop(image.gameObject());

    GameObject& feed = Box("Feed", canvas, {0, 0}, {80, 80});
    RawImage& raw = feed.AddComponent<RawImage>();
    raw.SetTexture(texture);
    // u runs from 0.5 to 1, over the green texel alone; the whole texture would show red at x 70.
    raw.uvRect = {0.5f, 0, 0.5f, 1};  // its right half alone
    picture = Draw();
    EXPECT_EQ(picture.GetPixel32(70, 60), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(130, 60), (Color32{0, 255, 0, 255}));
}

// The screen's picture shows what the camera sees, a sprite renderer in front of it and the canvases;
// the camera's own render (a snapshot) stays without the sprites and the interface.
TEST_F(ScreenFixture, TheScreenIsTheCameraPictureWithSpritesAndCanvasesOverItAndTheCameraRenderStaysBare) {
    ASSERT_TRUE(renderer) << renderer.error();
    GameObject& cameraObject = GameObject::Create("Main Camera");
    // Render takes no camera argument; the tag marks this one as the main camera. At z -10 it has
    // the sprite at the origin in front of it.
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 0.6f;  // 120 pixels are 1.2 units: a hundred pixels a unit
    // The alpha of 0.5 tells the two pictures apart: the screen must come out opaque with the blue
    // undimmed, while the camera's own render must keep the alpha.
    camera.backgroundColor = {0, 0, 1, 0.5f};
    auto white = std::make_shared<Texture2D>(20, 20, Color32{255, 255, 255, 255});
    GameObject& flash = GameObject::Create("Flash");
    auto& spriteRenderer = flash.AddComponent<SpriteRenderer>();
    // At a hundred pixels a unit the sprite covers x 90..110, so pixel 100 lies on it and 112 just
    // past it.
    spriteRenderer.sprite =
        std::make_shared<const Sprite>(*Sprite::Create(white, {0, 0, 20, 20}, {0.5f, 0.5f}));
    spriteRenderer.SetColor({1, 1, 0, 1});
    ImageBox("Corner", canvas, {-90, 0}, {20, 20}, kRed);
    world.RunFrames(1);

    const Texture2D& screen = renderer->Render();
    ASSERT_EQ(screen.Width(), 200);
    EXPECT_EQ(screen.GetPixel32(50, 60), (Color32{0, 0, 255, 255}))
        << "the camera's clear, opaque on the screen";
    EXPECT_EQ(screen.GetPixel32(100, 60), (Color32{255, 255, 0, 255})) << "the sprite, 20 pixels wide";
    EXPECT_EQ(screen.GetPixel32(112, 60), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(screen.GetPixel32(5, 60), (Color32{255, 0, 0, 255})) << "the canvas over it";

    auto target = std::make_shared<RenderTexture>(200, 120);
    // The target has the screen's size, so the same two pixels that showed the sprite and the
    // canvas must now show the bare background.
    camera.SetTargetTexture(target);
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(target->ColorBuffer().GetPixel32(100, 60), Color32::FromColor(camera.backgroundColor));
    EXPECT_EQ(target->ColorBuffer().GetPixel32(5, 60), Color32::FromColor(camera.backgroundColor));
}

TEST_F(ScreenFixture, ACanvasInTheCameraPictureDrawsBehindTheOverlays) {
    ASSERT_TRUE(renderer) << renderer.error();
    GameObject& behind = GameObject::Create("Feed");
    behind.AddComponent<RectTransform>().Stretch();
    auto& feedCanvas = behind.AddComponent<Canvas>();
    feedCanvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    // By sorting order alone this canvas would cover the Hud, whose canvas keeps the default
    // order. The render mode counts first, so the red box still wins at the centre.
    feedCanvas.sortingOrder = 10;
    ImageBox("FeedImage", behind, {0, 0}, {200, 120}, {0.5f, 0.5f, 0.5f, 1});
    ImageBox("Hud", canvas, {0, 0}, {20, 20}, kRed);
    const Texture2D picture = Draw();
    EXPECT_EQ(picture.GetPixel32(100, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(10, 10), (Color32{128, 128, 128, 255}));
}

TEST(ScreenRendererFonts, AMissingFontIsAClearErrorNamingTheFileAndThePackage) {
    // Create reports the missing font through its error value, so no fixture, world or screen size
    // is needed here.
    const auto renderer = ScreenRenderer::Create("/nonexistent/fonts");
    ASSERT_FALSE(renderer);
    EXPECT_NE(renderer.error().find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos)
        << renderer.error();
    EXPECT_NE(renderer.error().find("fonts-dejavu-core"), std::string::npos) << renderer.error();
}

}  // namespace
