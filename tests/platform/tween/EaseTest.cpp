/*
 * Checks EvaluateEase in three ways: against a table of known points, through the symmetry between
 * the curves of a family, and by sampling for steady growth. The table pins each listed curve at
 * its ends and at two inner points, while the other two tests cover the stretches between them.
 * The family test also depends on the numeric order of the Ease enum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace engine {
namespace {

// Expected values are rounded decimals, hence the tolerance of 1e-5 in KeyPoints. They follow from
// the curve's formula: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
struct EaseCase {
    Ease ease;
    float quarter;  // value at t = 0.25
    float half;     // value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, KeyPoints) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, so a chain of tweens starts and stops on its precise values.
    // The bare formula of InExpo, 2^(10(t - 1)), gives about 0.00098 at t = 0 and would fail, so
    // such curves need their ends handled apart.
    EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f) << ToString(c.ease);
    EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f) << ToString(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5f) << ToString(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f) << ToString(c.ease);
    // Out of range and not-a-number inputs are clamped.
    EXPECT_EQ(EvaluateEase(c.ease, -3), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 7), 1.0f);
    // Comparisons with NaN are false, so an ordinary clamp would let it through; it has to come
    // out as the start of the curve.
    EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.5f}, EaseCase{Ease::InSine, 0.0761205f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.1464466f, 0.5f},
        EaseCase{Ease::InQuad, 0.0625f, 0.25f}, EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.125f, 0.5f}, EaseCase{Ease::InCubic, 0.015625f, 0.125f},
        EaseCase{Ease::OutCubic, 0.578125f, 0.875f}, EaseCase{Ease::InOutCubic, 0.0625f, 0.5f},
        EaseCase{Ease::InQuart, 0.00390625f, 0.0625f}, EaseCase{Ease::OutQuart, 0.68359375f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.03125f, 0.5f}, EaseCase{Ease::InQuint, 0.0009765625f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.7626953f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.015625f, 0.5f},
        EaseCase{Ease::InExpo, 0.0055243f, 0.03125f}, EaseCase{Ease::OutExpo, 0.8232233f, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.015625f, 0.5f}, EaseCase{Ease::InCirc, 0.0317542f, 0.1339746f},
        EaseCase{Ease::OutCirc, 0.6614378f, 0.8660254f}, EaseCase{Ease::InOutCirc, 0.0669873f, 0.5f},
        EaseCase{Ease::InBack, -0.0641366f, -0.0876975f}, EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f},
        EaseCase{Ease::InOutBack, -0.0996818f, 0.5f}, EaseCase{Ease::InElastic, -0.0055243f, -0.015625f},
        EaseCase{Ease::OutElastic, 0.9116117f, 1.015625f}, EaseCase{Ease::InOutElastic, 0.0119694f, 0.5f},
        EaseCase{Ease::InBounce, 0.0273438f, 0.234375f}, EaseCase{Ease::OutBounce, 0.4726562f, 0.765625f},
        EaseCase{Ease::InOutBounce, 0.1171875f, 0.5f}),
    [](const auto& info) { return std::string(ToString(info.param.ease)); });

// Each family's in and out curves mirror each other, and the in-out curve is their halves joined.
TEST(EaseFamilies, InOutAndInOutAgree) {
    const std::vector<Ease> ins{Ease::InSine, Ease::InQuad, Ease::InCubic,   Ease::InQuart,  Ease::InQuint,
                                Ease::InExpo, Ease::InCirc, Ease::InElastic, Ease::InBounce, Ease::InBack};
    for (Ease in : ins) {
        // Relies on each family standing in the enum as in, out, in-out without gaps. Reordering
        // the enum would make this compare unrelated curves.
        const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
        const Ease inOut = static_cast<Ease>(static_cast<int>(in) + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. Back and elastic are
            // checked here too, as the skip comes afterwards.
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 2e-5f)
                << ToString(out) << " " << t;
            if (in == Ease::InBack || in == Ease::InElastic)
                continue;  // their in-out forms use their own constants
            // Each half runs at double speed and half height: InOutQuad at 0.75 is 0.5 +
            // OutQuad(0.5) / 2 = 0.875.
            const float expected =
                t < 0.5f ? EvaluateEase(in, 2 * t) / 2 : 0.5f + EvaluateEase(out, 2 * t - 1) / 2;
            EXPECT_NEAR(EvaluateEase(inOut, t), expected, 2e-5f) << ToString(inOut) << " " << t;
        }
    }
}

TEST(EaseFamilies, PlainCurvesRiseSteadily) {
    // Back, elastic and bounce curves are left out because they turn back on their way; InBack,
    // for one, is below zero at 0.25.
    for (Ease ease :
         {Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
          Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
          Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
          Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc}) {
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            // Dividing the counter makes the last sample exactly 1, which adding up 0.01 would not
            // guarantee.
            const float v = EvaluateEase(ease, static_cast<float>(i) / 100);
            // Equal neighbours pass, so a curve may be flat where float steps are too small to
            // show. The upper bound has no tolerance: rounding must not lift a value above 1.
            EXPECT_GE(v, previous) << ToString(ease) << " at " << i;
            EXPECT_LE(v, 1.0f);
            previous = v;
        }
    }
}

}  // namespace
}  // namespace engine
