/*
 * Drives the texel walk over triangles in texture space and checks three things: which texels are
 * covered, the corner weights handed out with them, and the per-step marks that keep a texel from
 * being painted twice. A small adapter turns the walk's row runs into single texel visits, which
 * the tests collect into counts, sets or ordered lists. Coverage is compared with hand-worked
 * texels and with a slow reference that tests each texel of the clipped box. The last test leaves
 * texture space and looks up mesh triangles by a world-space box. BeginMarks has to come before
 * the Mark calls of each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "PaintScene.h"
#include "platform/engine/World.h"
#include "platform/paint/TexelRaster.h"
#include "platform/physics/MeshCollider.h"

using namespace engine;

namespace {

// The walk a texel at a time: visit(x, y, weights) for each texel the triangle covers.
template <class Visit>
void ForEachTexelOfTriangle(Vec2 uv0, Vec2 uv1, Vec2 uv2, int width, int height, RectInt clip, float padding,
                            Visit&& visit) {
    ForEachTexelRunOfTriangle(uv0, uv1, uv2, width, height, clip, padding, [&](const TexelRun& run) {
        // A run may span texels the triangle misses, so the covered flag decides. The flags and
        // the three weight arrays are indexed from the start of the run, not by texture column:
        // with first = 4, entry 2 belongs to column 6.
        for (int i = 0; i < run.count; ++i)
            if (run.covered[i]) visit(run.first + i, run.y, Vec3{run.w0[i], run.w1[i], run.w2[i]});
    });
}

// Over a quad's two triangles without padding every texel is visited, once after marking, with weights
// that rebuild its centre.
TEST(TexelRasterTest, QuadCoversEveryTexelOnceWithExactWeights) {
    World world;
    PaintableTexture& part = MakePart("Quad", SharedMaterial(Pattern(16, 12)));
    part.Activate();
    const auto mesh = part.PaintMesh();
    // One counter per texel in row-major order: texel (3, 2) is entry 2 * 16 + 3 = 35.
    std::vector<int> visits(16 * 12, 0);
    part.BeginMarks();
    int visitsBeforeMarks = 0;
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        Vec2 a, b, c;
        mesh->GetTriangleUVs(t, a, b, c);
        ForEachTexelOfTriangle(a, b, c, 16, 12, {0, 0, 16, 12}, 0.0f, [&](int x, int y, Vec3 w) {
            ++visitsBeforeMarks;
            // Each weight belongs to the corner in the same position, so mixing the corner UVs
            // must give back the texel's centre. For x = 0 that is 0.5 / 16 = 0.03125, not the
            // texel's left edge at 0.
            const Vec2 uv = a * w.x + b * w.y + c * w.z;
            EXPECT_NEAR(uv.x, (static_cast<float>(x) + 0.5f) / 16, 1e-5f);
            EXPECT_NEAR(uv.y, (static_cast<float>(y) + 0.5f) / 12, 1e-5f);
            // Mark returns true just for the first call on a texel within a step, so a texel met
            // by both triangles is still counted once.
            if (part.Mark(x, y)) ++visits[static_cast<size_t>(y * 16 + x)];
        });
    }
    for (int v : visits) EXPECT_EQ(v, 1);
    // A lower bound, because a texel visited by both triangles counts twice before marking.
    EXPECT_GE(visitsBeforeMarks, 16 * 12);
    part.BeginMarks();
    // The loop above marked (3, 3) in the previous step, so this succeeds only if BeginMarks
    // cleared that.
    EXPECT_TRUE(part.Mark(3, 3)) << "a new step starts unmarked";
    EXPECT_FALSE(part.Mark(3, 3));
    // Column 16 is one past the last. In the row-major index used above it would fall on texel (0,
    // 1), so the range has to be checked on x itself.
    EXPECT_FALSE(part.Mark(16, 0)) << "outside the texture";
}

// Marks are reused from step to step and their counter wraps often: however many steps have passed since
// a texel was last marked, a new step finds it unmarked.
TEST(TexelRasterTest, EveryStepStartsUnmarkedHoweverLongAgoATexelWasMarked) {
    World world;
    PaintableTexture& part = MakePart("Quad", SharedMaterial(Pattern(16, 12)));
    part.Activate();
    for (int step = 0; step < 1100; ++step) {
        part.BeginMarks();
        EXPECT_TRUE(part.Mark(0, 0)) << "marked in every step; step " << step;
        EXPECT_FALSE(part.Mark(0, 0));
        for (int x = 1; x < 16; ++x) {
            // Column x takes entry x - 1 as its interval. All columns are marked at step 0, so
            // each later check follows a gap of exactly that many steps: 500 is checked at steps
            // 500 and 1000, 511 at 511 and 1022.
            const int every =
                std::array{254, 255, 256, 257, 509, 510, 511, 1, 2, 3, 7, 100, 500, 1000, 2000}[x - 1];
            if (step % every == 0)
                EXPECT_TRUE(part.Mark(x, 5)) << "marked every " << every << " steps; step " << step;
        }
    }
}

TEST(TexelRasterTest, PaddingReachesOverTheEdgeWithWeightsClampedToTheTriangle) {
    // A triangle in texture space: (2,2) to (10,2) to (2,10) texels, on a 16 x 16 texture.
    const Vec2 a{2 / 16.0f, 2 / 16.0f}, b{10 / 16.0f, 2 / 16.0f}, c{2 / 16.0f, 10 / 16.0f};
    // Ordered sets, since std::includes below needs both ranges sorted the same way.
    std::set<std::pair<int, int>> plain, padded;
    ForEachTexelOfTriangle(a, b, c, 16, 16, {0, 0, 16, 16}, 0.0f, [&](int x, int y, Vec3) {
        plain.insert({x, y});
    });
    ForEachTexelOfTriangle(a, b, c, 16, 16, {0, 0, 16, 16}, 1.0f, [&](int x, int y, Vec3 w) {
        padded.insert({x, y});
        // A centre in the padding lies outside the triangle and would get a negative weight. Texel
        // (1, 5) has its centre at (1.5, 5.5), so b's weight would be (1.5 - 2) / 8 = -0.0625
        // without the clamp.
        EXPECT_GE(std::min({w.x, w.y, w.z}), 0.0f);
        EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
    });
    EXPECT_TRUE(std::includes(padded.begin(), padded.end(), plain.begin(), plain.end()));
    // Its centre is at x = 1.5, half a texel outside the edge at x = 2 and so within the padding
    // of 1. The centre of column 0 is 1.5 texels out.
    EXPECT_TRUE(padded.count({1, 5})) << "the texel left of the left edge";
    EXPECT_FALSE(plain.count({1, 5}));
    EXPECT_FALSE(padded.count({0, 5})) << "two texels out is beyond the padding";
    EXPECT_TRUE(padded.count({5, 1}));

    std::set<std::pair<int, int>> clipped;
    // The clip starts at column 4 and is 2 wide, which leaves columns 4 and 5.
    ForEachTexelOfTriangle(a, b, c, 16, 16, {4, 0, 2, 16}, 1.0f, [&](int x, int y, Vec3) {
        clipped.insert({x, y});
    });
    for (const auto& [x, y] : clipped) EXPECT_TRUE(x == 4 || x == 5);
    EXPECT_FALSE(clipped.empty());
}

// The definition the walk must keep, tested texel by texel over the clipped bounding box: the centre
// within `padding` texels inside every edge line, with the same arithmetic.
std::vector<std::pair<int, int>> EveryTexelTested(Vec2 uv0, Vec2 uv1, Vec2 uv2, int side, RectInt clip,
                                                  float padding) {
    const float s = static_cast<float>(side);
    const Vec2 p[3] = {{uv0.x * s, uv0.y * s}, {uv1.x * s, uv1.y * s}, {uv2.x * s, uv2.y * s}};
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // Makes the inside of each edge positive whichever way round the corners run.
    const float sign = area > 0 ? 1.0f : -1.0f;
    // The first texel whose centre is no more than the padding below the lowest corner: for 2 with
    // padding 1, ceil(0.5) = 1. The last one mirrors it: for 10, floor(10.5) = 10.
    auto first = [&](float lowest) { return static_cast<int>(std::ceil(lowest - padding - 0.5f)); };
    auto last = [&](float highest) { return static_cast<int>(std::floor(highest + padding - 0.5f)); };
    // The box matters for the result too: edge lines moved outwards meet well beyond a sharp
    // corner, and the box cuts that tip off.
    const int x0 = std::max({clip.x, 0, first(std::min({p[0].x, p[1].x, p[2].x}))});
    const int x1 = std::min({clip.XMax() - 1, side - 1, last(std::max({p[0].x, p[1].x, p[2].x}))});
    const int y0 = std::max({clip.y, 0, first(std::min({p[0].y, p[1].y, p[2].y}))});
    const int y1 = std::min({clip.YMax() - 1, side - 1, last(std::max({p[0].y, p[1].y, p[2].y}))});
    std::vector<std::pair<int, int>> out;
    // Rows outside, columns inside: the caller compares ordered lists, so the order is part of the
    // reference.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool covered = true;
            for (int i = 0; i < 3; ++i) {
                const Vec2 a = p[(i + 1) % 3], b = p[(i + 2) % 3];
                // Edge i lies opposite corner i. The expression is zero on the edge's line and
                // grows towards the inside.
                const float ea = -(b.y - a.y) * sign, eb = (b.x - a.x) * sign, ec = -(ea * a.x + eb * a.y);
                const float length = std::sqrt(ea * ea + eb * eb);
                const float e =
                    ea * (static_cast<float>(x) + 0.5f) + eb * (static_cast<float>(y) + 0.5f) + ec;
                // Dividing by the edge's length turns the value into a distance in texels. An edge
                // of no length gets factor 0 and so excludes nothing, and a centre exactly on an
                // edge counts as covered.
                if (e * (length > 0 ? 1.0f / length : 0.0f) < -padding) covered = false;
            }
            if (covered) out.push_back({x, y});
        }
    return out;
}

TEST(TexelRasterTest, RowSpansVisitExactlyWhatTestingEveryTexelWould) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    constexpr int kSide = 512;
    for (int n = 0; n < 300; ++n) {
        Vec2 a{uniform(0, 1), uniform(0, 1)}, b{uniform(0, 1), uniform(0, 1)},
            c{uniform(0, 1), uniform(0, 1)};
        if (n % 3 == 1) b.y = a.y + uniform(-1e-4f, 1e-4f);  // a nearly level edge
        if (n % 3 == 2) c = a + (b - a) * uniform(0, 1) + Vec2{uniform(-1e-3f, 1e-3f), 0};  // a sliver
        // Even rounds use a random window, which may reach past the texture's side (400 + 200 >
        // 512), so both limits are exercised. Combined with n % 3, each triangle shape is met with
        // and without the window.
        const RectInt clip =
            n % 2 ? RectInt{0, 0, kSide, kSide}
                  : RectInt{static_cast<int>(uniform(0, 400)), static_cast<int>(uniform(0, 400)),
                            static_cast<int>(uniform(1, 200)), static_cast<int>(uniform(1, 200))};
        const float padding = static_cast<float>(n % 3);
        std::vector<std::pair<int, int>> walked;
        ForEachTexelOfTriangle(a, b, c, kSide, kSide, clip, padding, [&](int x, int y, Vec3) {
            walked.push_back({x, y});
        });
        const auto tested = EveryTexelTested(a, b, c, kSide, clip, padding);
        if (walked.empty() && tested.size() > 0) {
            // Only a triangle the walk refuses as degenerate may visit nothing.
            const Vec2 ab = (b - a) * kSide, ac = (c - a) * kSide;
            EXPECT_LE(std::fabs(ab.x * ac.y - ab.y * ac.x), 1e-12f) << n;
            continue;
        }
        // Compares order as well as content, so a texel visited twice or out of row order fails
        // too.
        EXPECT_EQ(walked, tested) << "triangle " << n;
    }
}

TEST(TexelRasterTest, DegenerateAndHugeTrianglesAreSafe) {
    int visits = 0;
    // Two corners coincide, so there is no area and no weights can be formed; even the padding
    // must not produce visits.
    ForEachTexelOfTriangle({0.5f, 0.5f}, {0.5f, 0.5f}, {0.6f, 0.6f}, 8, 8, {0, 0, 8, 8}, 1.0f,
                           [&](int, int, Vec3) { ++visits; });
    EXPECT_EQ(visits, 0);
    // Products of such coordinates overflow a float. The test fixes no coverage, only that visits
    // stay inside the texture and number no more than its 64 texels.
    ForEachTexelOfTriangle({-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}, 8, 8, {0, 0, 8, 8}, 0.0f,
                           [&](int x, int y, Vec3) {
                               EXPECT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8);
                               ++visits;
                           });
    EXPECT_LE(visits, 64);
}

TEST(TexelRasterTest, TrianglesInBoundsFindsTheFacesUnderABrush) {
    World world;
    PaintableTexture& part = MakePart("Box", SharedMaterial(Pattern(8, 8)), MeshPrimitives::Box({2, 2, 2}));
    part.gameObject().transform().SetPosition({5, 0, 0});
    part.gameObject().transform().SetEulerAngles({0, 90, 0});
    part.gameObject().AddComponent<MeshCollider>();
    part.Activate();
    // A brush at the middle of the face that looks at world -z.
    std::vector<int> found;
    // The bounds are in world space: they span z from -1.1 to -0.9 and stay clear of the side
    // faces at x = 4 and x = 6.
    part.TrianglesInBounds(Bounds::FromCenterSize({5, 0, -1}, {0.2f, 0.2f, 0.2f}), found);
    ASSERT_FALSE(found.empty());
    const auto mesh = part.PaintMesh();
    const Matrix4x4 toWorld = part.LocalToWorld();
    for (int t : found) {
        Vec3 a, b, c;
        mesh->GetTriangle(t, a, b, c);
        // The part is turned and moved but not scaled, so the normal can be carried over like any
        // direction.
        const Vec3 n = toWorld.MultiplyVector(Vec3::Cross(b - a, c - a)).Normalized();
        EXPECT_NEAR(n.z, -1.0f, 1e-4f) << "only the face at world z = -1 is in reach; triangle " << t;
    }
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(part.Tree(), part.gameObject().GetComponent<MeshCollider>()->Tree()) << "one tree for both";
}

}  // namespace
