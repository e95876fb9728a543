/*
 * Renders small scenes into textures and compares the pixels with colours worked out by hand. A
 * test makes a camera with MakeCamera and surfaces mostly with MakeQuad, calls Render, and reads
 * the picture through Out; render statistics and the depth buffer back this up where colour alone
 * can't tell. Objects go into the current World, so loops over cases open a local one to start
 * with an empty scene. Row 0 is the bottom of the picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/image/RenderTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
constexpr Color kBackground{0, 0, 0, 1};

// An orthographic camera whose view is exactly the 2 x 2 square around the origin, looking at +z.
class RasterizerTest : public ::testing::Test {
  protected:
    Camera& MakeCamera(int width, int height, bool orthographic = true) {
        auto& object = GameObject::Create("Camera");
        object.transform().SetPosition({0, 0, -5});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        // Both lens settings are filled in and the orthographic flag picks between them. The 2 x 2
        // view holds for a square target; in perspective, 60 degrees at distance 5 shows 5 * tan
        // 30 = 2.89 units above the centre.
        camera.orthographicSize = 1;
        camera.fieldOfView = 60;
        camera.backgroundColor = kBackground;
        camera.SetTargetTexture(std::make_shared<RenderTexture>(width, height));
        return camera;
    }

    // A quad of the default size 2 fills the square orthographic view exactly. The material is
    // shared with the caller, who can change it between renders.
    GameObject& MakeQuad(const std::string& name, MaterialPtr material, Vec3 position = {}, Vec3 euler = {},
                         Vec3 scale = Vec3::One(), float size = 2) {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>(MeshPrimitives::Quad(size, size));
        object.AddComponent<MeshRenderer>(std::move(material));
        return object;
    }

    static MaterialPtr Plain(Color color, RenderMode mode = RenderMode::Opaque) {
        auto m = std::make_shared<Material>();
        m->SetColor(color);
        m->renderMode = mode;
        return m;
    }

    // Refers to the target's own buffer, so a later Render shows through the reference.
    static const Texture2D& Out(const Camera& camera) { return camera.targetTexture()->ColorBuffer(); }

    World world;
};

// The working skin of a painted part lies over its main texture: where the skin is transparent the
// main texture shows as it is, where it is opaque the skin hides it, and between they blend by its alpha.
TEST_F(RasterizerTest, ASkinTextureIsDrawnOverTheMainTextureByItsAlpha) {
    Camera& camera = MakeCamera(8, 8);
    auto main = std::make_shared<Texture2D>(2, 2);
    main->SetPixel32(0, 0, kRed);
    main->SetPixel32(1, 0, kGreen);
    main->SetPixel32(0, 1, kBlue);
    main->SetPixel32(1, 1, kWhite);
    auto skin = std::make_shared<Texture2D>(2, 2);  // transparent black
    skin->SetPixel32(1, 0, kBlue);
    skin->SetPixel32(0, 1, {255, 255, 255, 128});
    auto material = std::make_shared<Material>();
    material->SetMainTexture(main);
    material->filter = FilterMode::Point;
    MakeQuad("Quad", material);
    ASSERT_TRUE(camera.Render());
    // A copy, since the next Render draws into the buffer that Out refers to.
    const Texture2D unskinned = Out(camera);

    material->SetTexture(Material::kSkin, skin);
    ASSERT_TRUE(camera.Render());
    const Texture2D& out = Out(camera);
    // The 2 x 2 textures are spread over 8 x 8 pixels, so a texel fills 4 x 4: pixel (6, 1) shows
    // texel (1, 0).
    EXPECT_EQ(out.GetPixel32(1, 1), kRed) << "a transparent skin texel shows the main texture";
    EXPECT_EQ(out.GetPixel32(6, 1), kBlue) << "an opaque one hides it";
    // Red is 255 * 128 / 255 + 0 * 127 / 255 = 128, while blue is 255 in both layers and stays.
    EXPECT_EQ(out.GetPixel32(1, 6), (Color32{128, 128, 255, 255})) << "half white over blue";
    EXPECT_EQ(out.GetPixel32(6, 6), kWhite);

    // Changed in place without a new SetTexture: Render must read the skin's present pixels.
    skin->Fill(Color32{});
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(Out(camera), unskinned) << "a wholly transparent skin changes nothing";
}

TEST_F(RasterizerTest, ASkinOverNoMainTextureCompositesItsAlphaOnATransparentSurface) {
    Camera& camera = MakeCamera(4, 4);
    // With alpha 0 behind it, the alpha read back is what the glass alone put there.
    camera.backgroundColor = {0, 0, 0, 0};
    auto skin = std::make_shared<Texture2D>(1, 1, Color32{0, 0, 255, 128});
    auto material = Plain({1, 1, 1, 0.5f}, RenderMode::Transparent);
    material->SetTexture(Material::kSkin, skin);
    MakeQuad("Glass", material);
    ASSERT_TRUE(camera.Render());
    // Half blue over white is (127, 127, 255) at alpha 1 (128 of the skin and 127 left of the white),
    // then drawn at half the material's alpha over a clear background.
    const Color32 seen = Out(camera).GetPixel32(2, 2);
    // 0.5 * 255 = 127.5 rounds to 128 for alpha and blue; red is 127 * 0.5 = 63.5, hence its
    // tolerance.
    EXPECT_EQ(seen.a, 128);
    EXPECT_NEAR(seen.r, 64, 1);
    EXPECT_EQ(seen.b, 128);
}

TEST_F(RasterizerTest, TexturedQuadPutsEachTexelInItsCorner) {
    Camera& camera = MakeCamera(8, 8);
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixel32(0, 0, kRed);
    texture->SetPixel32(1, 0, kGreen);
    texture->SetPixel32(0, 1, kBlue);
    texture->SetPixel32(1, 1, kWhite);
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->filter = FilterMode::Point;
    MakeQuad("Quad", material);

    ASSERT_TRUE(camera.Render());
    const Texture2D& out = Out(camera);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color32 expected = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
            EXPECT_EQ(out.GetPixel32(x, y), expected) << x << "," << y;
        }
    }
    // 8 * 8 pixels, with no second write along the diagonal where the two triangles meet.
    EXPECT_EQ(camera.lastRenderStats().pixelsWritten, 64);
}

TEST_F(RasterizerTest, BilinearSamplingBlendsBetweenTexelCentres) {
    // The aspect of 8 turns the half height of 0.125 into a half width of 1, so the row spans the
    // quad from edge to edge.
    Camera& camera = MakeCamera(8, 1);
    camera.orthographicSize = 0.125f;  // 2 x 0.25 world units: one row through the middle of the quad
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel32(0, 0, {0, 0, 0, 255});
    texture->SetPixel32(1, 0, kWhite);
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    MakeQuad("Quad", material);
    ASSERT_TRUE(camera.Render());
    // Pixel centres at u = (x + 0.5) / 8 read texel position 2u - 0.5, clamped to the outer centres.
    const float expected[8] = {0, 0, 0.125f, 0.375f, 0.625f, 0.875f, 1, 1};
    for (int x = 0; x < 8; ++x) EXPECT_NEAR(Out(camera).GetPixel32(x, 0).r, expected[x] * 255, 1.0) << x;
}

TEST_F(RasterizerTest, NearerSurfaceWinsWhateverTheDrawingOrder) {
    for (const bool nearFirst : {true, false}) {
        World local;
        Camera& camera = MakeCamera(16, 16, false);
        if (nearFirst) MakeQuad("Near", Plain({1, 0, 0, 1}), {0, 0, 0}, {}, Vec3::One(), 1);
        MakeQuad("Far", Plain({0, 1, 0, 1}), {0, 0, 2}, {}, Vec3::One(), 10);
        if (!nearFirst) MakeQuad("Near", Plain({1, 0, 0, 1}), {0, 0, 0}, {}, Vec3::One(), 1);
        ASSERT_TRUE(camera.Render());
        EXPECT_EQ(Out(camera).GetPixel32(8, 8), kRed) << "near first: " << nearFirst;
        // The near quad covers just the middle of the view, so the corner shows the far one, 10
        // units wide.
        EXPECT_EQ(Out(camera).GetPixel32(0, 0), kGreen);
        const auto& target = *camera.targetTexture();
        EXPECT_LT(target.GetDepth(8, 8), target.GetDepth(0, 0));
        EXPECT_GT(target.GetDepth(8, 8), 0.0f);
    }
}

TEST_F(RasterizerTest, BackFacesAreCulledUnlessCullingIsOff) {
    struct Case {
        const char* name;
        Vec3 euler, scale;
        CullMode cull;
        bool drawn;
    };
    // Half a turn about y shows the camera the quad's back. A scale of -1 reverses the winding on
    // screen, so the culling has to allow for the sign of the scale.
    const Case cases[] = {
        {"front", {0, 0, 0}, {1, 1, 1}, CullMode::Back, true},
        {"back", {0, 180, 0}, {1, 1, 1}, CullMode::Back, false},
        {"back, no culling", {0, 180, 0}, {1, 1, 1}, CullMode::Off, true},
        // A mirrored object keeps its outside visible.
        {"mirrored front", {0, 0, 0}, {-1, 1, 1}, CullMode::Back, true},
        {"mirrored back", {0, 180, 0}, {-1, 1, 1}, CullMode::Back, false},
    };
    for (const Case& c : cases) {
        World local;
        Camera& camera = MakeCamera(4, 4);
        auto material = Plain({1, 0, 0, 1});
        material->cull = c.cull;
        MakeQuad("Quad", material, {}, c.euler, c.scale);
        camera.Render();
        EXPECT_EQ(Out(camera).GetPixel32(2, 2) == kRed, c.drawn) << c.name;
    }
}

// Every pixel must be covered exactly once: a gap shows as a background pixel, a doubly drawn edge as a
// second blend. Seen square on, the quad's diagonal runs exactly through pixel centres; turned in
// perspective, a divided surface larger than the view has edges everywhere.
TEST_F(RasterizerTest, SharedEdgesAreDrawnOnceWithoutGaps) {
    struct Case {
        const char* name;
        bool orthographic;
        MeshPtr mesh;
        Vec3 position, euler;
    };
    const Case cases[] = {
        {"square on", true, MeshPrimitives::Quad(2, 2), {0, 0, 0}, {0, 0, 0}},
        // The plane faces +y; -90 about x would face the camera squarely.
        {"turned", false, MeshPrimitives::Plane(200, 200, 7, 5), {0.3f, -0.2f, 1}, {-80, 15, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        Camera& camera = MakeCamera(64, 48, c.orthographic);
        // A 64 x 48 view would be wider than the 2 x 2 quad and show background at the sides; a
        // square target makes them match.
        if (c.orthographic) camera.SetTargetTexture(std::make_shared<RenderTexture>(48, 48));
        auto& surface = GameObject::Create("Surface");
        surface.transform().SetPosition(c.position);
        surface.transform().SetEulerAngles(c.euler);
        surface.AddComponent<MeshFilter>(c.mesh);
        // Half-transparent white makes overdraw visible: one layer on black gives 128, a second
        // would give about 191.
        surface.AddComponent<MeshRenderer>(Plain({1, 1, 1, 0.5f}, RenderMode::Transparent));
        ASSERT_TRUE(camera.Render());
        const Texture2D& out = Out(camera);
        // The total alone could hide a gap balanced by a double write, so the pixels are also
        // compared one by one.
        EXPECT_EQ(camera.lastRenderStats().pixelsWritten, out.Width() * out.Height());
        const Color32 once = out.GetPixel32(10, 10);
        EXPECT_NEAR(once.r, 128, 1);
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x) ASSERT_EQ(out.GetPixel32(x, y), once) << x << "," << y;
    }
}

// A floor that passes under and behind the camera must be clipped at the near plane, not wrapped
// around: below the horizon is floor, above it nothing.
TEST_F(RasterizerTest, GeometryBehindTheCameraIsClipped) {
    Camera& camera = MakeCamera(32, 32, false);
    // The camera looks level from 1 unit above the floor, which reaches 200 units ahead and as far
    // behind.
    camera.transform().SetPosition({0, 0, 0});
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -1, 0});
    floor.AddComponent<MeshFilter>(MeshPrimitives::Plane(400, 400));
    floor.AddComponent<MeshRenderer>(Plain({0, 0, 1, 1}));
    ASSERT_TRUE(camera.Render());
    const Color32 background = Color32::FromColor(kBackground);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Color32 p = Out(camera).GetPixel32(x, y);
            // The horizon falls between rows 15 and 16. Row 15 looks down by 0.5 / 16 * tan 30 =
            // 0.018 and meets the floor about 55 units out, still well within it.
            EXPECT_EQ(p, y < 16 ? kBlue : background) << x << "," << y;
        }
    }
}

TEST_F(RasterizerTest, ColourTintsAndTransparencyBlendsOverOpaque) {
    Camera& camera = MakeCamera(4, 4);
    auto texture = std::make_shared<Texture2D>(1, 1, Color32{200, 100, 50, 255});
    auto tinted = std::make_shared<Material>();
    tinted->SetMainTexture(texture);
    // The tint multiplies per channel and may exceed 1: 200 * 0.5, 100 * 1 and 50 * 2 all give
    // 100.
    tinted->SetColor({0.5f, 1, 2, 1});
    MakeQuad("Back", tinted, {0, 0, 1});
    MakeQuad("Glass", Plain({1, 1, 1, 0.25f}, RenderMode::Transparent), {0, 0, 0}, {}, {0.5f, 1, 1});
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(Out(camera).GetPixel32(0, 0), (Color32{100, 100, 100, 255}));  // 50 x 2 = 100
    // The glass covers the middle two columns: a quarter of white over the tinted back.
    const Color32 mixed = Out(camera).GetPixel32(1, 1);
    EXPECT_NEAR(mixed.r, 100 * 0.75 + 255 * 0.25, 1);
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(RasterizerTest, CameraDrawsOnlyVisibleRenderersOfItsLayers) {
    Camera& camera = MakeCamera(4, 4);
    camera.cullingMask = ~(1 << 3);
    // The hidden quads stand nearer than Shown, at 0, 0.1 and 0.2 against 0.3, so one drawn by
    // mistake would cover it.
    auto& onHiddenLayer = MakeQuad("Layer3", Plain({1, 0, 0, 1}), {0, 0, 0});
    onHiddenLayer.SetLayer(3);
    auto& inactive = MakeQuad("Inactive", Plain({0, 1, 0, 1}), {0, 0, 0.1f});
    inactive.SetActive(false);
    auto& disabled = MakeQuad("Disabled", Plain({0, 0, 1, 1}), {0, 0, 0.2f});
    disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
    MakeQuad("Shown", Plain({1, 1, 1, 1}), {0, 0, 0.3f});
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(Out(camera).GetPixel32(2, 2), kWhite);

    // Depth-only clearing keeps the last picture's colour.
    GameObject::Destroy(*GameObject::Find("Shown"));
    // Carries out the destruction, so the next Render has nothing to draw and the white can come
    // just from the buffer.
    world.Step(0);
    camera.clearFlags = CameraClearFlags::Depth;
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(Out(camera).GetPixel32(2, 2), kWhite);
    camera.clearFlags = CameraClearFlags::SolidColor;
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(Out(camera).GetPixel32(2, 2), Color32::FromColor(kBackground));

    // With no target there is nowhere to draw, and Render reports it by returning false.
    camera.SetTargetTexture(nullptr);
    EXPECT_FALSE(camera.Render());
}

TEST_F(RasterizerTest, LitShadingDarkensFacesTurnedAway) {
    Camera& camera = MakeCamera(16, 16);
    auto lit = Plain({1, 1, 1, 1});
    lit->shading = Shading::Lit;
    // Both quads share one material, so their difference comes from orientation alone.
    MakeQuad("FaceOn", lit, {-0.5f, 0, 0}, {}, Vec3::One(), 0.9f);
    MakeQuad("Turned", lit, {0.5f, 0, 0}, {0, 60, 0}, Vec3::One(), 0.9f);
    ASSERT_TRUE(camera.Render());
    const int faceOn = Out(camera).GetPixel32(4, 8).r, turned = Out(camera).GetPixel32(12, 8).r;
    EXPECT_EQ(faceOn, 255);
    // Shading has a floor of 0.35 and adds 0.65 times the cosine of the turn: cos 60 = 0.5 gives
    // 0.675 * 255, about 172.
    EXPECT_NEAR(turned, 255 * (0.35 + 0.65 * 0.5), 2);
}

}  // namespace
