#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The standard easing curves. Tweens default to OutQuad; sequences to Linear.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve at t in [0, 1]; 0 and 1 map exactly to 0 and 1. Back and elastic curves leave [0, 1]
// in between. Values of t outside [0, 1] are clamped.
float EvaluateEase(Ease ease, float t);

// The same curve as a function of t, for code that evaluates one ease many times: chosen once, it
// costs no look-up per call.
using EaseCurve = float (*)(float t);
EaseCurve CurveOf(Ease ease);

// The out-quad curve, the tweens' default, inline: CurveOf(Ease::OutQuad) is this function, so a
// step that finds it there evaluates it without a call.
inline float OutQuadCurve(float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return t * (2.0f - t);
}

std::string_view ToString(Ease ease);

}  // namespace engine
