#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PaintScene.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintReplace.h"
#include "platform/paint/PaintSphere.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace engine;

namespace {

constexpr Color32 kGrey{100, 100, 100, 255};

// A main camera at z = -3 looking along +z at parts around the origin, with the pointer and the UI
// event system wired into the frame as on the phone (1080 x 1920 screen; one world unit is ~554 pixels).
class PaintToolTest : public ::testing::Test {
  protected:
    PaintToolTest() {
        Screen::SetResolution(1080, 1920);
        InputFeed::Reset();
        InstallInput(world);
        ui::InstallEventSystem(world);
        cam = &MakeMainCamera();
    }
    ~PaintToolTest() override { InputFeed::Reset(); }

    // A unit quad facing the camera: texel (x, y) of a side x side texture has its centre at
    // ((x + 0.5) / side - 0.5, (y + 0.5) / side - 0.5, 0) in the world.
    PaintableTexture& Quad(const std::string& name, int side = 64, Color32 fill = kGrey, Vec3 position = {}) {
        return Quad(name, std::make_shared<Texture2D>(side, side, fill), position);
    }
    // The same quad showing a picture of its own.
    PaintableTexture& Quad(const std::string& name, TexturePtr picture, Vec3 position = {}) {
        PaintableTexture& part =
            MakePart(name, SharedMaterial(std::move(picture)), MeshPrimitives::Quad(1, 1));
        part.gameObject().transform().SetPosition(position);
        part.gameObject().AddComponent<MeshCollider>();
        part.Activate();
        return part;
    }

    // Cases of a table each build their own world, with a camera of their own.
    static Camera& MakeMainCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        object.transform().SetPosition({0, 0, -3});
        return object.AddComponent<Camera>();
    }

    template <class Tool>
    Tool& MakeTool() {
        return GameObject::Create("Tool").AddComponent<Tool>();
    }

    Vec2 ScreenOf(Vec3 point) const {
        const Vec3 s = cam->WorldToScreenPoint(point);
        return {s.x, s.y};
    }
    RaycastHit HitAt(Vec2 screen) const {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit));
        return hit;
    }
    static Vec3 QuadTexelCentre(int x, int y, int side, Vec3 offset = {}) {
        const float s = static_cast<float>(side);
        return Vec3{(static_cast<float>(x) + 0.5f) / s - 0.5f, (static_cast<float>(y) + 0.5f) / s - 0.5f, 0} +
               offset;
    }
    // The texel of the first part under a screen point.
    static Color32 TexelAt(const RaycastHit& hit) {
        const Texture2D& paint = *hit.gameObject()->GetComponent<PaintableTexture>()->PaintTexture();
        return paint.GetPixel32(static_cast<int>(hit.textureCoord.x * static_cast<float>(paint.Width())),
                                static_cast<int>(hit.textureCoord.y * static_cast<float>(paint.Height())));
    }

    World world;
    Camera* cam = nullptr;
};

int Expected(std::uint8_t dst, float src, float alpha) {
    return static_cast<int>(
        std::lround(static_cast<float>(dst) + (src * 255.0f - static_cast<float>(dst)) * alpha));
}

void ExpectNear(Color32 actual, int r, int g, int b, int a, const std::string& where) {
    EXPECT_LE(std::abs(actual.r - r), 1) << where;
    EXPECT_LE(std::abs(actual.g - g), 1) << where;
    EXPECT_LE(std::abs(actual.b - b), 1) << where;
    EXPECT_LE(std::abs(actual.a - a), 1) << where;
}

// ---- the sphere brush ------------------------------------------------------------------------------

struct SphereCase {
    const char* name;
    float radius, scale, hardness, opacity, colorAlpha;
};

// Every texel of the part is checked: the ones within the brush carry the colour at the strength the
// brush's falloff gives their distance, all others are exactly as they were.
TEST_F(PaintToolTest, ADabChangesTheTexelsWithinTheSphereByItsFalloffAndNothingElse) {
    const SphereCase cases[] = {
        {"hard and opaque", 0.2f, 1, 1, 1, 1},
        {"soft from the centre", 0.2f, 1, 0, 1, 1},
        {"half hard, half opacity", 0.3f, 1, 0.5f, 0.5f, 1},
        {"radius from the tool's scale", 0.05f, 3, 1, 1, 1},
        {"the colour's alpha", 0.15f, 1, 0.25f, 1, 0.4f},
    };
    const Color colour{1.0f, 0.2f, 0.0f, 1};
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        cam = &MakeMainCamera();
        PaintableTexture& part = Quad("Body");
        auto& sphere = MakeTool<PaintSphere>();
        sphere.color = {colour.r, colour.g, colour.b, c.colorAlpha};
        sphere.radius = c.radius;
        sphere.hardness = c.hardness;
        sphere.opacity = c.opacity;
        sphere.transform().SetLocalScale({c.scale, c.scale, c.scale});
        const float radius = c.radius * c.scale;
        EXPECT_FLOAT_EQ(sphere.Radius(), radius);

        const Vec2 pointer = ScreenOf({0.1f, -0.05f, 0});
        const Vec3 centre = HitAt(pointer).point;
        ASSERT_TRUE(sphere.StrokeTo(pointer));

        const Texture2D& paint = *part.PaintTexture();
        int painted = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float t = (QuadTexelCentre(x, y, 64) - centre).Magnitude() / radius;
                const Color32 texel = paint.GetPixel32(x, y);
                const std::string where = "texel " + std::to_string(x) + "," + std::to_string(y);
                if (t >= 1.0f) {
                    EXPECT_EQ(texel, kGrey) << where;
                    continue;
                }
                if (std::fabs(t - c.hardness) < 1e-3f) continue;  // on the knee, either side is right
                const float strength = t <= c.hardness ? 1.0f : (1.0f - t) / (1.0f - c.hardness);
                const float alpha = strength * c.opacity * c.colorAlpha;
                ExpectNear(texel, Expected(100, colour.r, alpha), Expected(100, colour.g, alpha),
                           Expected(100, colour.b, alpha), 255, where);
                if (texel != kGrey) ++painted;
            }
        }
        const float footprint = kPi * radius * radius * 64 * 64;
        EXPECT_GT(painted, footprint * 0.5f);
    }
}

// Texels that are not opaque sit among opaque ones in the same rows: each takes the blend of its own kind,
// "over" in straight alpha for the translucent ones.
TEST_F(PaintToolTest, ADabBlendsTranslucentAndOpaqueTexelsSideBySide) {
    auto picture = std::make_shared<Texture2D>(64, 64, kGrey);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; x += 3) picture->SetPixel32(x, y, {100, 100, 100, 64});
    PaintableTexture& part = Quad("Body", picture);
    auto& sphere = MakeTool<PaintSphere>();
    sphere.color = {1.0f, 0.2f, 0.0f, 1};
    sphere.radius = 0.3f;
    sphere.opacity = 0.5f;
    const Vec2 pointer = ScreenOf({0, 0, 0});
    const Vec3 centre = HitAt(pointer).point;
    ASSERT_TRUE(sphere.StrokeTo(pointer));

    // Over a texel at 64 / 255 alpha with alpha 0.5: it keeps 1 - 0.5 of its own alpha.
    const float below = 64.0f / 255.0f, outAlpha = 0.5f + below * 0.5f;
    auto over = [&](float src) {
        return static_cast<int>(
            std::lround((src * 0.5f + 100.0f / 255.0f * below * 0.5f) / outAlpha * 255.0f));
    };
    const Texture2D& paint = *part.PaintTexture();
    int translucent = 0, opaque = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float t = (QuadTexelCentre(x, y, 64) - centre).Magnitude() / sphere.radius;
            if (std::fabs(t - 1.0f) < 1e-3f) continue;  // on the edge, either side is right
            const Color32 before = picture->GetPixel32(x, y), texel = paint.GetPixel32(x, y);
            const std::string where = "texel " + std::to_string(x) + "," + std::to_string(y);
            if (t > 1.0f) {
                EXPECT_EQ(texel, before) << where;
            } else if (before.a == 255) {
                ExpectNear(texel, Expected(100, 1.0f, 0.5f), Expected(100, 0.2f, 0.5f),
                           Expected(100, 0.0f, 0.5f), 255, where);
                ++opaque;
            } else {
                ExpectNear(texel, over(1.0f), over(0.2f), over(0.0f),
                           static_cast<int>(std::lround(outAlpha * 255.0f)), where);
                ++translucent;
            }
        }
    EXPECT_GT(translucent, 200);
    EXPECT_GT(opaque, 400);
}

// A fast drag is one step from one end to the other; the dabs between leave an unbroken line, and a
// step without movement adds nothing.
TEST_F(PaintToolTest, AFastDragLeavesNoGapAndHoldingStillAddsNothing) {
    PaintableTexture& part = Quad("Body");
    auto& sphere = MakeTool<PaintSphere>();
    sphere.color = {0, 0, 1, 1};
    sphere.radius = 0.03f;
    int steps = 0;
    part.OnModified.Subscribe([&](bool preview) {
        EXPECT_FALSE(preview);
        ++steps;
    });

    const Vec2 from = ScreenOf({-0.35f, 0.02f, 0}), to = ScreenOf({0.35f, 0.02f, 0});
    ASSERT_TRUE(sphere.StrokeTo(from));
    ASSERT_TRUE(sphere.StrokeTo(to));
    EXPECT_EQ(steps, 2) << "one event per step, however many dabs";
    const Texture2D& paint = *part.PaintTexture();
    const int row = static_cast<int>((0.02f + 0.5f) * 64);
    for (int x = static_cast<int>((0.5f - 0.35f) * 64) + 1; x < static_cast<int>((0.5f + 0.35f) * 64); ++x)
        EXPECT_EQ(paint.GetPixel32(x, row), (Color32{0, 0, 255, 255})) << "gap at texel " << x;
    EXPECT_EQ(paint.GetPixel32(32, row + 5), kGrey) << "5 texels (0.08) above a 0.03 brush";

    const Texture2D before = paint;
    EXPECT_FALSE(sphere.StrokeTo(to));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(paint, before);
}

// Texture islands meet in the world but not in the texture; a dab over a seam paints both sides, and
// the texels just beyond an island's edge (the padding that bilinear sampling reads) too.
TEST_F(PaintToolTest, ADabOverASeamPaintsBothSides) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        Vec3 euler;
        float side;  // half the width of the part as the camera sees it around the seam
    };
    const Case cases[] = {
        {"box edge towards the camera", MeshPrimitives::Box({1, 1, 1}), {0, 45, 0}, 0.6f},
        {"cylinder wrap-around", MeshPrimitives::Cylinder(0.5f, 1.0f, 32), {0, 90, 0}, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        cam = &MakeMainCamera();
        PaintableTexture& part =
            MakePart("Part", SharedMaterial(std::make_shared<Texture2D>(128, 128, kGrey)), c.mesh);
        part.gameObject().transform().SetEulerAngles(c.euler);
        part.gameObject().AddComponent<MeshCollider>();
        part.Activate();
        auto& sphere = MakeTool<PaintSphere>();
        sphere.color = {1, 0, 0, 1};
        sphere.radius = 0.15f;

        const RaycastHit centre = HitAt(ScreenOf({0, 0, 0}));
        ASSERT_TRUE(sphere.StrokeTo(ScreenOf({0, 0, 0})));
        const RaycastHit left = HitAt(ScreenOf({-0.06f, 0, 0}));
        const RaycastHit right = HitAt(ScreenOf({0.06f, 0, 0}));
        const RaycastHit far = HitAt(ScreenOf({-c.side * 0.8f, 0, 0}));
        EXPECT_GT((left.textureCoord - right.textureCoord).Length(), 0.2f)
            << "the sides are apart in the texture";
        EXPECT_EQ(TexelAt(left), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(TexelAt(right), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(TexelAt(far), kGrey);
        (void)centre;
    }
}

TEST_F(PaintToolTest, PaddingReachesOneTexelBeyondAnIslandAndNoFurther) {
    // A box whose -z face looks at the camera; its island is u in [2/3 + 0.01, 0.99], v in [0.51, 0.99]
    // of a 300 x 200 texture: texels 203..296 by 102..197. The +z face's island ends at texel 197.
    PaintableTexture& part = MakePart("Box", SharedMaterial(std::make_shared<Texture2D>(300, 200, kGrey)),
                                      MeshPrimitives::Box({1, 1, 1}));
    part.gameObject().AddComponent<MeshCollider>();
    part.Activate();
    auto& sphere = MakeTool<PaintSphere>();
    sphere.radius = 0.8f;  // the whole front face and bands of the sides, never the back face
    sphere.color = {0, 1, 0, 1};
    ASSERT_TRUE(sphere.StrokeTo(ScreenOf({0, 0, -0.5f})));
    const Texture2D& paint = *part.PaintTexture();
    const Color32 green{0, 255, 0, 255};
    EXPECT_EQ(paint.GetPixel32(203, 150), green) << "inside the island";
    EXPECT_EQ(paint.GetPixel32(202, 150), green) << "half a texel beyond its edge";
    EXPECT_EQ(paint.GetPixel32(200, 150), kGrey) << "two and a half texels beyond";
    EXPECT_EQ(paint.GetPixel32(199, 150), kGrey) << "nearer the back face's island";
    EXPECT_EQ(paint.GetPixel32(150, 150), kGrey) << "the back face";
}

// A dab paints every part it reaches, so a stroke along the join of two parts leaves no seam.
TEST_F(PaintToolTest, ADabReachesAcrossTheJoinOfTwoParts) {
    PaintableTexture& left = Quad("Left", 64, kGrey, {-0.5f, 0, 0});
    PaintableTexture& right = Quad("Right", 64, kGrey, {0.5f, 0, 0});
    std::vector<std::string> modified;
    left.OnModified.Subscribe([&](bool) { modified.push_back("Left"); });
    right.OnModified.Subscribe([&](bool) { modified.push_back("Right"); });
    auto& sphere = MakeTool<PaintSphere>();
    sphere.radius = 0.1f;
    sphere.color = {0, 0, 0, 1};
    ASSERT_TRUE(sphere.StrokeTo(ScreenOf({-0.05f, 0, 0})));
    EXPECT_EQ(left.PaintTexture()->GetPixel32(60, 32), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(right.PaintTexture()->GetPixel32(1, 32), (Color32{0, 0, 0, 255})) << "the part not hit";
    EXPECT_EQ(right.PaintTexture()->GetPixel32(6, 32), kGrey);
    EXPECT_EQ(modified, (std::vector<std::string>{"Left", "Right"}));
}

// ---- the decal -------------------------------------------------------------------------------------

// A 2 x 2 sticker: red (lower left), green at half alpha (lower right), blue (upper left), clear.
TexturePtr Sticker() {
    auto sticker = std::make_shared<Texture2D>(2, 2);
    sticker->SetPixel32(0, 0, {255, 0, 0, 255});
    sticker->SetPixel32(1, 0, {0, 255, 0, 128});
    sticker->SetPixel32(0, 1, {0, 0, 255, 255});
    sticker->SetPixel32(1, 1, {255, 255, 255, 0});
    return sticker;
}

TEST_F(PaintToolTest, ADecalStampsItsStickerUprightTurnedAndAlphaBlended) {
    struct Case {
        const char* name;
        float angle, opacity;
        Color tint;
        // The sticker pixel expected in the lower-left, lower-right, upper-left and upper-right quarter of
        // the stamp as the camera sees it.
        int quarters[4];
    };
    const Case cases[] = {
        {"upright", 0, 1, Color::White(), {0, 1, 2, 3}},
        {"a quarter turn counter-clockwise", 90, 1, Color::White(), {2, 0, 3, 1}},
        {"half opacity and a tint", 0, 0.5f, {1, 0.5f, 1, 1}, {0, 1, 2, 3}},
    };
    const Color32 pixels[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        cam = &MakeMainCamera();
        PaintableTexture& part = Quad("Body");
        auto& decal = MakeTool<PaintDecal>();
        decal.texture = Sticker();
        decal.size = 0.5f;
        decal.angle = c.angle;
        decal.opacity = c.opacity;
        decal.color = c.tint;
        decal.filter = FilterMode::Point;
        const Vec2 pointer = ScreenOf({0, 0, 0});
        const Vec3 centre = HitAt(pointer).point;
        ASSERT_TRUE(decal.StrokeTo(pointer));

        const Texture2D& paint = *part.PaintTexture();
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Vec3 q = QuadTexelCentre(x, y, 64) - centre;
                const std::string where = "texel " + std::to_string(x) + "," + std::to_string(y);
                if (std::fabs(q.x) > 0.26f || std::fabs(q.y) > 0.26f) {
                    EXPECT_EQ(paint.GetPixel32(x, y), kGrey) << where;
                    continue;
                }
                if (std::fabs(q.x) < 0.02f || std::fabs(q.y) < 0.02f || std::fabs(q.x) > 0.24f ||
                    std::fabs(q.y) > 0.24f)
                    continue;  // the quarters' borders and the stamp's edge
                const int quarter = (q.x > 0 ? 1 : 0) + (q.y > 0 ? 2 : 0);
                const Color32 s = pixels[c.quarters[quarter]];
                const float alpha = static_cast<float>(s.a) / 255.0f * c.opacity;
                ExpectNear(paint.GetPixel32(x, y), Expected(100, s.r / 255.0f * c.tint.r, alpha),
                           Expected(100, s.g / 255.0f * c.tint.g, alpha),
                           Expected(100, s.b / 255.0f * c.tint.b, alpha), 255, where);
            }
        }
    }
}

TEST_F(PaintToolTest, ADecalNeverPrintsThroughToTheFarSide) {
    // A thin box: its back face lies within the stamp's depth but faces away.
    PaintableTexture& part = MakePart("Thin", SharedMaterial(std::make_shared<Texture2D>(96, 64, kGrey)),
                                      MeshPrimitives::Box({1, 1, 0.1f}));
    part.gameObject().AddComponent<MeshCollider>();
    part.Activate();
    auto& decal = MakeTool<PaintDecal>();
    decal.texture = std::make_shared<Texture2D>(4, 4, Color32{255, 0, 255, 255});
    decal.size = 0.5f;
    decal.depth = 0.3f;
    ASSERT_TRUE(decal.StrokeTo(ScreenOf({0, 0, 0})));
    const Texture2D& paint = *part.PaintTexture();
    // The front (-z) face is the top-right sixth of the texture, the back (+z) face the top-middle one.
    EXPECT_EQ(paint.GetPixel32(80, 48), (Color32{255, 0, 255, 255}));
    for (int y = 33; y < 64; ++y)
        for (int x = 33; x < 63; ++x) EXPECT_EQ(paint.GetPixel32(x, y), kGrey) << x << "," << y;
}

TEST_F(PaintToolTest, ADecalStampsOncePerStrokeUnlessToldToRepeat) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeating" : "once");
        World local;
        cam = &MakeMainCamera();
        PaintableTexture& part = Quad("Body");
        auto& decal = MakeTool<PaintDecal>();
        decal.texture = std::make_shared<Texture2D>(4, 4, Color32{0, 0, 0, 255});
        decal.size = 0.1f;
        decal.repeatAlongStroke = repeat;
        EXPECT_TRUE(decal.StrokeTo(ScreenOf({-0.3f, 0, 0})));
        EXPECT_EQ(decal.StrokeTo(ScreenOf({0.3f, 0, 0})), repeat);
        EXPECT_EQ(part.PaintTexture()->GetPixel32(13, 32), (Color32{0, 0, 0, 255}));
        const Color32 laterDabs = repeat ? Color32{0, 0, 0, 255} : kGrey;
        EXPECT_EQ(part.PaintTexture()->GetPixel32(51, 32), laterDabs);
        EXPECT_EQ(part.PaintTexture()->GetPixel32(32, 32), laterDabs);
    }
}

// ---- colour replace --------------------------------------------------------------------------------

TEST_F(PaintToolTest, ReplaceChangesOnlyTexelsNearThePickedColourInsideTheBrush) {
    // Columns of the 64 x 64 quad: 0..31 the base colour, 32..39 off by 12 in red, 40..47 off by 40 in
    // red, 48..63 the base colour again. The brush (radius 0.25 around texel 28) reaches columns 12..43.
    auto texture = std::make_shared<Texture2D>(64, 64, kGrey);
    texture->Fill({32, 0, 8, 64}, {112, 100, 100, 255});
    texture->Fill({40, 0, 8, 64}, {140, 100, 100, 255});
    struct Case {
        const char* name;
        float tolerance;
        bool nearReplaced, farReplaced;
    };
    const Case cases[] = {
        {"exact colour only", 0, false, false},
        {"just short of the near stripe", 11 / 255.0f, false, false},
        {"the near stripe", 12 / 255.0f, true, false},
        {"both stripes", 40 / 255.0f, true, true},
    };
    const Color32 yellow{255, 255, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        cam = &MakeMainCamera();
        PaintableTexture& part = Quad("Body", texture);
        auto& replace = MakeTool<PaintReplace>();
        replace.color = {1, 1, 0, 1};
        replace.radius = 0.25f;
        replace.tolerance = c.tolerance;
        ASSERT_TRUE(replace.StrokeTo(ScreenOf(QuadTexelCentre(28, 32, 64))));
        EXPECT_EQ(replace.PickedColor(), kGrey);

        const Texture2D& paint = *part.PaintTexture();
        EXPECT_EQ(paint.GetPixel32(20, 32), yellow);
        const Color32 nearStripe{112, 100, 100, 255}, farStripe{140, 100, 100, 255};
        EXPECT_EQ(paint.GetPixel32(34, 32), c.nearReplaced ? yellow : nearStripe);
        EXPECT_EQ(paint.GetPixel32(42, 32), c.farReplaced ? yellow : farStripe);
        EXPECT_EQ(paint.GetPixel32(8, 32), kGrey) << "the base colour outside the brush";
        EXPECT_EQ(paint.GetPixel32(28, 60), kGrey);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if ((QuadTexelCentre(x, y, 64) - QuadTexelCentre(28, 32, 64)).Magnitude() > 0.26f)
                    EXPECT_NE(paint.GetPixel32(x, y), yellow) << x << "," << y;
    }
}

TEST_F(PaintToolTest, ReplaceKeepsItsPickForTheStrokeOrUsesTheTargetGiven) {
    auto texture = std::make_shared<Texture2D>(64, 64, kGrey);
    texture->Fill({32, 0, 32, 64}, {0, 0, 0, 255});
    PaintableTexture& part = Quad("Body", texture);
    auto& replace = MakeTool<PaintReplace>();
    replace.color = {1, 1, 1, 1};
    replace.radius = 0.05f;
    replace.tolerance = 0;
    // Begins on grey and drags onto black: the black half is not the stroke's colour.
    ASSERT_TRUE(replace.StrokeTo(ScreenOf(QuadTexelCentre(16, 32, 64))));
    replace.StrokeTo(ScreenOf(QuadTexelCentre(48, 32, 64)));
    const Texture2D& paint = *part.PaintTexture();
    EXPECT_EQ(paint.GetPixel32(24, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(paint.GetPixel32(48, 32), (Color32{0, 0, 0, 255}));
    replace.EndStroke();

    replace.target = Color32{0, 0, 0, 255};
    ASSERT_TRUE(replace.StrokeTo(ScreenOf(QuadTexelCentre(46, 32, 64))));
    EXPECT_EQ(paint.GetPixel32(46, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(replace.PickedColor(), (Color32{0, 0, 0, 255}));
}

// ---- the pointer ------------------------------------------------------------------------------------

class PointerPaintTest : public PaintToolTest {
  protected:
    PointerPaintTest() {
        part = &Quad("Body");
        sphere = &MakeTool<PaintSphere>();
        sphere->color = {1, 0, 0, 1};
        sphere->radius = 0.04f;
        // Scoped: the world outlives this fixture's members and ends a running stroke as it goes.
        subscriptions.push_back(sphere->OnStrokeBegan.SubscribeScoped([this] { events.push_back("began"); }));
        subscriptions.push_back(sphere->OnStrokeEnded.SubscribeScoped([this] { events.push_back("ended"); }));
        modified = part->OnModified.SubscribeScoped([this](bool) { ++steps; });
    }

    bool Painted(Vec3 at) const { return TexelAt(HitAt(ScreenOf(at))) != kGrey; }
    void Down(Vec3 at) {
        InputFeed::PointerDown(ScreenOf(at));
        world.Step(1.0f / 60);
    }
    void Move(Vec3 at) {
        InputFeed::PointerMove(ScreenOf(at));
        world.Step(1.0f / 60);
    }
    void Up() {
        InputFeed::PointerUp();
        world.Step(1.0f / 60);
    }
    // A UI rectangle over the quad's left half (and beyond it): screen x from 0 to the quad's centre.
    void CoverLeftHalfWithUi() {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<ui::RectTransform>().Stretch();
        canvas.AddComponent<ui::Canvas>();
        GameObject& panel = GameObject::Create("Panel", &canvas.transform());
        panel.SetLayer(Layers::UI);
        panel.AddComponent<ui::RectTransform>().Place({-270, 0}, {540, 1920});
        panel.AddComponent<ui::Image>();
    }

    PaintableTexture* part = nullptr;
    PaintSphere* sphere = nullptr;
    std::vector<std::string> events;
    int steps = 0;
    std::vector<Event<>::Subscription> subscriptions;
    Event<bool>::Subscription modified;
};

TEST_F(PointerPaintTest, AHeldPointerPaintsItsPathOneStepPerFrame) {
    Down({-0.3f, 0, 0});
    Move({-0.1f, 0, 0});
    Move({0.1f, 0, 0});
    world.Step(1.0f / 60);  // held still
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(Painted({-0.3f, 0, 0}));
    EXPECT_TRUE(Painted({-0.2f, 0, 0}));
    EXPECT_TRUE(Painted({0.09f, 0, 0}));
    EXPECT_FALSE(Painted({0.3f, 0, 0}));
    Up();
    Move({0.3f, 0, 0});
    EXPECT_FALSE(Painted({0.3f, 0, 0})) << "a moving pointer that is not held";
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));

    InputFeed::PointerDown(ScreenOf({0.3f, 0.3f, 0}));
    InputFeed::PointerUp();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Painted({0.3f, 0.3f, 0})) << "a tap paints one dab";
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

TEST_F(PointerPaintTest, APressThatBeganOverTheUiNeverPaints) {
    CoverLeftHalfWithUi();
    Down({-0.2f, 0, 0});  // on the part, but under the panel
    Move({0.1f, 0, 0});
    Move({0.3f, 0.1f, 0});
    Up();
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Painted({0.1f, 0, 0}));
    EXPECT_FALSE(Painted({0.3f, 0.1f, 0}));

    // A press that began off the UI paints, stops under the panel and starts again beyond it.
    Down({0.3f, 0, 0});
    Move({-0.2f, 0, 0});
    Move({0.2f, -0.2f, 0});
    Up();
    EXPECT_TRUE(Painted({0.3f, 0, 0}));
    EXPECT_FALSE(Painted({-0.2f, 0, 0}));
    EXPECT_TRUE(Painted({0.2f, -0.2f, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

TEST_F(PointerPaintTest, LeavingThePartEndsTheStrokeAndComingBackBeginsAnother) {
    Down({0.2f, 0, 0});
    Move({0.8f, 0, 0});  // off the quad
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    Move({0.2f, 0.3f, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began"}));
    EXPECT_FALSE(Painted({0.2f, 0.15f, 0})) << "no line is drawn across the gap";
    EXPECT_TRUE(Painted({0.2f, 0.3f, 0}));
}

TEST_F(PointerPaintTest, AToolThatIsOffDoesNothing) {
    sphere->gameObject().SetActive(false);
    Down({-0.2f, 0, 0});
    Move({0.2f, 0, 0});
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(Painted({-0.2f, 0, 0}));

    // Switched on while the finger is down: the press began without it and stays unpainted.
    sphere->gameObject().SetActive(true);
    Move({0.3f, 0, 0});
    EXPECT_FALSE(Painted({0.3f, 0, 0}));
    Up();

    // Switched off mid-stroke: the stroke ends at once and the rest of the press paints nothing.
    Down({-0.3f, 0.3f, 0});
    sphere->gameObject().SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    Move({0.3f, 0.3f, 0});
    Up();
    EXPECT_TRUE(Painted({-0.3f, 0.3f, 0}));
    EXPECT_FALSE(Painted({0.3f, 0.3f, 0}));
    EXPECT_EQ(steps, 1);

    sphere->SetEnabled(false);
    sphere->gameObject().SetActive(true);
    Down({0, -0.3f, 0});
    Up();
    EXPECT_FALSE(Painted({0, -0.3f, 0})) << "a disabled component on an active object";
}

TEST_F(PointerPaintTest, TheToolsCameraDefaultsToTheMainCamera) {
    // A second camera beside the first, looking at the quad from the right at an angle.
    GameObject& side = GameObject::Create("Side Camera");
    side.transform().SetPosition({1.5f, 0, -2.5f});
    side.transform().SetEulerAngles({0, -30, 0});
    Camera& other = side.AddComponent<Camera>();
    sphere->camera = other.HandleAs<Camera>();
    const Vec3 target{-0.2f, 0.1f, 0};
    const Vec3 s = other.WorldToScreenPoint(target);
    ASSERT_TRUE(sphere->StrokeTo({s.x, s.y}));
    EXPECT_TRUE(Painted(target));
    sphere->EndStroke();

    sphere->camera.Reset();
    cam->SetEnabled(false);
    EXPECT_FALSE(sphere->StrokeTo(ScreenOf({0.3f, 0, 0}))) << "no main camera: nothing to paint with";
}

// Painting steps raise the part's modified event; loading, clearing and replacing the paint do not.
TEST_F(PointerPaintTest, OnlyPaintingRaisesTheModifiedEvent) {
    Down({0, 0, 0});
    Up();
    EXPECT_EQ(steps, 1);
    const auto png = part->GetPngData();
    part->ClearToAuthored();
    ASSERT_TRUE(part->LoadFromPngData(png));
    part->Replace(Texture2D(8, 8, {1, 2, 3, 255}));
    EXPECT_EQ(steps, 1);
}

}  // namespace
