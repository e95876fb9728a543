/*
 * Evaluates the easing curves, all from the one switch in Curve. EvaluateEase runs that switch
 * with an ease known only at run time; FixedCurve compiles it once per ease, and kCurves collects
 * those functions in a table that CurveOf indexes by the enumerator's value. Both routes therefore
 * share the same formulas and the same clamping. A new ease needs a case in Curve and one in
 * ToString, and has to lie within the range the table covers.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves each of its two parts, which would halve the overshoot too. The larger constant
// dips to about -0.2 before the halving, so about 0.1 remains.
constexpr float kBackInOut = kBack * 1.525f;
// The sine's argument advances by 10 over the curve and a full wave takes 3 of that, so one swing
// lasts 0.3 of t. The in-out form advances by 20 with 4.5 to a wave, which is 0.225 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that touch 1 where they meet. As n equals d * d, the first reaches 1 at t = 1 /
// d; the later ones are centred between their ends and dip to 0.75, 0.9375 and 0.984375, so each
// rebound is a quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Repeated multiplication suits the small whole exponents used here; an exponent of 0 gives 1.
float Pow(float base, int exponent) {
    float r = 1;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

float In(int power, float t) {
    return Pow(t, power);
}
// In turned half round: 1 - In(power, 1 - t), so it starts fast and slows into 1.
float Out(int power, float t) {
    return 1.0f - Pow(1.0f - t, power);
}
float InOut(int power, float t) {
    // The factor makes the halves meet at 0.5: for power 3, 4 * 0.125 = 0.5 from the left and 1 -
    // 1 / 2 from the right.
    return t < 0.5f ? Pow(2.0f, power - 1) * Pow(t, power) : 1.0f - Pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Inlined into every fixed curve below, where the switch folds away.
[[gnu::always_inline]] inline float Curve(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // The ends are pinned because some formulas miss them: OutExpo would give 1 - 2^-10, about
    // 0.999, at t = 1. Past this point t lies strictly between 0 and 1, which also keeps the
    // square roots below from going negative.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return In(2, t);
        case Ease::OutQuad:
            return OutQuadCurve(t);
        case Ease::InOutQuad:
            return InOut(2, t);
        case Ease::InCubic:
            return In(3, t);
        case Ease::OutCubic:
            return Out(3, t);
        case Ease::InOutCubic:
            return InOut(3, t);
        case Ease::InQuart:
            return In(4, t);
        case Ease::OutQuart:
            return Out(4, t);
        case Ease::InOutQuart:
            return InOut(4, t);
        case Ease::InQuint:
            return In(5, t);
        case Ease::OutQuint:
            return Out(5, t);
        case Ease::InOutQuint:
            return InOut(5, t);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative until t = kBack / (kBack + 1), about 0.63, then climbs to 1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // Runs from -1 to 0, which makes this 1 - InBack(1 - t): it passes 1 and then settles
            // back.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            return t < 0.5f
                       ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                       : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) /
                             2.0f;
        }
        case Ease::InElastic:
            // The power of two grows the swings towards the end. The 10.75 sets the phase: at t =
            // 1 the sine's angle is -0.75 * kElastic, a quarter turn back, so the curve arrives at
            // 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the angle is -1.125 * kElasticInOut, again a quarter turn back, so both
            // branches give 0.5 there.
            return t < 0.5f
                       ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                             2.0f
                       : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) /
                                 2.0f +
                             1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height; OutBounce(0) = 0 puts
            // both at 0.5 in the middle.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator. With no default case, compilers can warn when
    // an enumerator is left out of the switch.
    return t;
}

template <Ease E>
float FixedCurve(float t) {
    return Curve(E, t);
}

template <std::size_t... I>
constexpr std::array<EaseCurve, sizeof...(I)> Curves(std::index_sequence<I...>) {
    std::array<EaseCurve, sizeof...(I)> curves = {&FixedCurve<static_cast<Ease>(I)>...};
    // The default curve is the inline one, which a step that finds it here evaluates without a call.
    curves[static_cast<std::size_t>(Ease::OutQuad)] = &OutQuadCurve;
    return curves;
}

// The size comes from InOutBounce being the last enumerator, giving 31 entries. An ease added
// after it would fall outside the table, and CurveOf would answer with Linear.
constexpr auto kCurves = Curves(std::make_index_sequence<static_cast<std::size_t>(Ease::InOutBounce) + 1>{});

}  // namespace

float EvaluateEase(Ease ease, float t) {
    return Curve(ease, t);
}

EaseCurve CurveOf(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // Beyond the known curves EvaluateEase gives t, as linear does.
    return index < kCurves.size() ? kCurves[index] : kCurves[static_cast<std::size_t>(Ease::Linear)];
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace engine
