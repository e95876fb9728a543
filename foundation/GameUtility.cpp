#include "foundation/GameUtility.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <unordered_map>
#include <utility>

#include "platform/device/Culture.h"
#include "platform/device/DeviceRandom.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Ray.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ozmira {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// ---- class-wide state ------------------------------------------------------------------------------

// Keyed by the float's value: -0 is stored as 0 and every NaN as one NaN, so equal values share a
// wait and no key is ever unequal to itself.
std::uint32_t WaitKey(float time) {
    if (time == 0) time = 0;
    if (std::isnan(time)) time = std::numeric_limits<float>::quiet_NaN();
    return std::bit_cast<std::uint32_t>(time);
}

std::unordered_map<std::uint32_t, engine::WaitForSeconds>& WaitDictionary() {
    // Nodes never move, so the references handed out stay valid as the cache grows.
    static std::unordered_map<std::uint32_t, engine::WaitForSeconds> waits;
    return waits;
}

engine::Handle<engine::Camera>& CachedCamera() {
    static engine::Handle<engine::Camera> camera;
    return camera;
}

engine::ui::PointerEventData& LastProbe() {
    static engine::ui::PointerEventData probe;
    return probe;
}

std::vector<engine::ui::RaycastResult>& LastResults() {
    static std::vector<engine::ui::RaycastResult> hits;
    return hits;
}

// ---- numbers ---------------------------------------------------------------------------------------

// Halves go to the even neighbour.
double RoundHalfEven(double x) {
    const double nearest = std::round(x);  // halves away from zero
    if (std::fabs(nearest - x) == 0.5) return 2.0 * std::round(x / 2.0);
    return nearest;
}

// Rounds to `digits` decimals by scaling, rounding half to even and scaling back, in doubles: the
// usual runtime's rounding, so 999.95 to one decimal is 1000. Values of 1e16 and more have no
// decimals to round.
double RoundDecimals(double value, int digits) {
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (std::fabs(value) >= 1e16) return value;
    const double power = kPowers[static_cast<std::size_t>(digits)];
    return RoundHalfEven(value * power) / power;
}

// The shortest text that reads back as `value`, with `point` as decimal separator: fixed notation for
// magnitudes from 1e-5 up to 1e15, otherwise "1.5E+20". No locale is consulted.
std::string WriteNumber(double value, std::string_view point) {
    if (value == 0) value = 0;  // no "-0"
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if (error != std::errc{}) return {};
    std::string text;
    for (const char* c = buffer.data(); c != end; ++c) {
        if (*c == '.')
            text += point;
        else
            text += *c == 'e' ? 'E' : *c;
    }
    return text;
}

struct Magnitude {
    double divisor;
    const char* suffix;
};

// Largest first. E, P and T divide by the single-precision values nearest 1e18, 1e15 and 1e12.
constexpr std::array<Magnitude, 9> kLadder{{
    {1e27, "Q"},
    {1e24, "Y"},
    {1e21, "Z"},
    {999999984306749440.0, "E"},
    {999999986991104.0, "P"},
    {999999995904.0, "T"},
    {1e9, "G"},
    {1e6, "M"},
    {1000, "K"},
}};

// ---- colours ---------------------------------------------------------------------------------------

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

// NaN counts as 0.
float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

// One ChangeMaterial blink: a fade step, its delay and the look at the alpha, once per delay.
class MaterialBlink : public std::enable_shared_from_this<MaterialBlink> {
  public:
    MaterialBlink(const std::shared_ptr<engine::Material>& material, Color oldColor, Color targetColor,
                  float intensity, float duration, std::stop_token token, GameUtility::BlinkBound bound)
        : material_(material),
          oldColor_(oldColor),
          targetColor_(targetColor),
          intensity_(intensity),
          duration_(duration),
          timer_(duration),
          token_(std::move(token)),
          bound_(bound) {}

    void Step() {
        const auto material = material_.lock();
        if (!material) return;
        const float frame = engine::Time::DeltaTime();
        timer_ -= frame;
        const float factor = bound_ == GameUtility::BlinkBound::Factor
                                 ? Clamp01(intensity_ * timer_ / duration_)
                                 : intensity_ * Clamp01(timer_ / duration_);
        material->SetColor(Scaled(targetColor_, factor));
        // Whole milliseconds of the frame time. A delay of 0 still waits for the next frame, so a
        // time scale of 0 (a frame time of 0) holds the blink instead of spinning the main thread.
        const float milliseconds = std::clamp(std::trunc(frame * 1000.0f), 0.0f, 3.6e6f);
        engine::Tweens::DelayedCall(
            milliseconds / 1000.0f, [self = shared_from_this()] { self->AfterDelay(); },
            engine::UpdateType::Unscaled)
            .SetLink(material_);
    }

  private:
    void AfterDelay() {
        if (token_.stop_requested()) return;
        const auto material = material_.lock();
        if (!material) return;
        if (material->color().a >= 1)
            Step();
        else
            material->SetColor(oldColor_);
    }

    std::weak_ptr<engine::Material> material_;
    Color oldColor_;
    Color targetColor_;
    float intensity_;
    float duration_;
    float timer_;
    std::stop_token token_;
    GameUtility::BlinkBound bound_;
};

// ---- text ------------------------------------------------------------------------------------------

// At least two digits, as the format "00" writes a whole number: 5 is "05", -5 is "-05".
std::string TwoDigits(std::int64_t v) {
    if (v < 0) return "-" + TwoDigits(-v);
    std::string digits = std::to_string(v);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

// Form encoding of the UTF-8 bytes: letters, digits and "*-._" stay, a space becomes "+", every other
// byte is "%XX".
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '*' || byte == '-' || byte == '.' || byte == '_') {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

constexpr std::string_view kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr std::string_view kSupportMailSetting = "support.mail";

}  // namespace

// ---- waits, camera and the pointer -----------------------------------------------------------------

const engine::WaitForSeconds& GameUtility::GetWait(float time) {
    auto& waits = WaitDictionary();
    const auto key = WaitKey(time);
    auto found = waits.find(key);
    if (found == waits.end()) found = waits.emplace(key, engine::WaitForSeconds{time}).first;
    return found->second;
}

engine::Camera* GameUtility::Camera() {
    auto& camera = CachedCamera();
    if (!camera) {
        if (engine::Camera* main = engine::Camera::main()) camera = main->HandleAs<engine::Camera>();
    }
    return camera.get();
}

bool GameUtility::IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool GameUtility::IsPointerOverUIElement(
    const std::vector<engine::ui::RaycastResult>& eventSystemRaysastResults) {
    return std::any_of(eventSystemRaysastResults.begin(), eventSystemRaysastResults.end(),
                       [](const engine::ui::RaycastResult& hit) {
                           const engine::GameObject* object = hit.gameObject.get();
                           return object && object->layer() == engine::Layers::UI;
                       });
}

std::vector<engine::ui::RaycastResult> GameUtility::GetEventSystemRaycastResults() {
    return engine::ui::EventSystem::Current().RaycastAll(engine::Input::pointerPosition());
}

bool GameUtility::IsOverUi() {
    auto& probe = LastProbe();
    probe = engine::ui::PointerEventData{};
    probe.position = engine::Input::pointerPosition();
    LastResults() = engine::ui::EventSystem::Current().RaycastAll(probe.position);
    return !LastResults().empty();
}

bool GameUtility::IsPointerOverUIObject() {
    return !GetEventSystemRaycastResults().empty();
}

const engine::ui::PointerEventData& GameUtility::eventDataCurrentPosition() {
    return LastProbe();
}

const std::vector<engine::ui::RaycastResult>& GameUtility::results() {
    return LastResults();
}

Vec2 GameUtility::GetWorldPositionOfCanvasElement(engine::ui::RectTransform& element) {
    element.Sync();
    const engine::Transform& transform = element.transform();
    const Vec3 world = transform.position();
    const engine::Camera* camera = Camera();
    // Without a camera the screen point looks straight into the screen, as for an overlay canvas.
    const engine::Ray ray = camera ? camera->ScreenPointToRay({world.x, world.y, 0})
                                   : engine::Ray({world.x, world.y, world.z - 100}, {0, 0, 1});
    // The element's plane: through its position, facing back along its forward axis.
    const Vec3 normal = transform.rotation() * Vec3{0, 0, -1};
    const float along = Vec3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) return {};
    const float distance = Vec3::Dot(world - ray.origin, normal) / along;
    if (!(distance > 0)) return {};
    const Vec3 point = ray.GetPoint(distance);
    return {point.x, point.y};
}

// ---- numbers and texts -----------------------------------------------------------------------------

std::string GameUtility::SimpleText(double _money, int afterDot) {
    // An infinity would climb the "Q" step for ever; NaN and infinities have no compact text.
    if (!std::isfinite(_money)) return {};
    afterDot = std::clamp(afterDot, 0, 15);
    for (const Magnitude& step : kLadder) {
        const double scaled = _money / step.divisor;
        if (scaled < 1) continue;
        // Beyond the ladder the count goes on in front of the "Q": 1e30 is 1KQ. Each level divides by
        // 1e27, so a finite value climbs at most a dozen levels.
        if (&step == &kLadder.front() && scaled >= 1000) return SimpleText(scaled, 0) + "Q";
        return WriteNumber(RoundDecimals(scaled, afterDot), ",") + step.suffix;
    }
    // Below the ladder the device's own number format holds.
    return WriteNumber(RoundHalfEven(_money),
                       engine::Culture::DecimalSeparator(engine::Culture::CurrentCulture()));
}

engine::Tween GameUtility::RewardTxtAnim(engine::ui::Text& text, double startValue, double endValue,
                                         float timer, std::function<void()> OnAnimEnd, engine::Ease ease) {
    const auto label = text.HandleAs<engine::ui::Text>();
    engine::Tween tween = engine::Tweens::Value<double>(
                              startValue, endValue,
                              [label](double v) {
                                  if (auto* t = label.get()) t->SetText(SimpleText(RoundHalfEven(v), 1));
                              },
                              timer)
                              .SetEase(ease)
                              .SetUpdate(engine::UpdateType::Unscaled)
                              .SetTarget(&text, text.LivenessToken());
    if (OnAnimEnd) tween.OnComplete(std::move(OnAnimEnd));
    return tween;
}

std::string GameUtility::RandomString(int lenght) {
    std::string text;
    if (lenght <= 0) return text;
    std::uniform_int_distribution<std::size_t> index(0, kRandomCharacters.size() - 1);
    text.reserve(static_cast<std::size_t>(lenght));
    for (int i = 0; i < lenght; ++i) text += kRandomCharacters[index(engine::DeviceRandom::Generator())];
    return text;
}

std::string GameUtility::SecondToTime(int second) {
    const std::int64_t s = second;
    return TwoDigits(s / 3600) + ":" + TwoDigits((s % 3600) / 60) + ":" + TwoDigits(s % 60);
}

// ---- blinks ----------------------------------------------------------------------------------------

engine::Tween GameUtility::BlinkByTween(const std::shared_ptr<engine::Material>& targetMaterial,
                                        Color oldColor, Color targetColor, float blinkIntensity,
                                        float blinkDuration, std::function<void()> _callback) {
    if (!targetMaterial) return {};
    engine::TweenEngine::CompleteTweensOf(targetMaterial.get(), false);
    targetMaterial->SetColor(Scaled(targetColor, blinkIntensity));
    const std::weak_ptr<engine::Material> material = targetMaterial;
    engine::Tween tween = engine::Tweens::To<Color>(
                              [material] {
                                  const auto m = material.lock();
                                  return m ? m->color() : Color{};
                              },
                              [material](Color c) {
                                  if (const auto m = material.lock()) m->SetColor(c);
                              },
                              oldColor, blinkDuration)
                              .SetTarget(targetMaterial.get(), material);
    if (_callback) tween.OnComplete(std::move(_callback));
    return tween;
}

engine::Tween GameUtility::Blink2DByTween(engine::SpriteRenderer* targetRenderer, Color oldColor,
                                          Color targetColor, float blinkIntensity, float blinkDuration) {
    if (!targetRenderer) return {};
    engine::TweenEngine::KillTweensOf(targetRenderer, false);
    targetRenderer->SetColor(Scaled(targetColor, blinkIntensity));
    const auto renderer = targetRenderer->HandleAs<engine::SpriteRenderer>();
    return engine::Tweens::To<Color>([renderer] { return renderer ? renderer->color() : Color{}; },
                                     [renderer](Color c) {
                                         if (renderer) renderer->SetColor(c);
                                     },
                                     oldColor, blinkDuration)
        .SetTarget(targetRenderer, targetRenderer->LivenessToken());
}

void GameUtility::ChangeMaterial(const std::shared_ptr<engine::Material>& targetMaterial, Color oldColor,
                                 Color targetColor, float blinkIntensity, float blinkDuration,
                                 std::stop_token cancellationToken, BlinkBound bound) {
    if (!targetMaterial) return;
    // The timer starts at the duration; the blink keeps itself alive through its pending delay.
    std::make_shared<MaterialBlink>(targetMaterial, oldColor, targetColor, blinkIntensity, blinkDuration,
                                    std::move(cancellationToken), bound)
        ->Step();
}

// ---- links and the network -------------------------------------------------------------------------

void GameUtility::SendEmail() {
    const auto settings = engine::Settings::Current();
    const std::string email = settings ? settings->GetString(kSupportMailSetting) : std::string();
    if (email.empty()) engine::Log::Warning("SendEmail: no support mail address is set (support.mail)");
    const std::string subject = MyEscapeURL("My Subject");
    const std::string body = MyEscapeURL("My Body\r\nFull of non-escaped chars");
    engine::Application::OpenURL("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

std::string GameUtility::MyEscapeURL(std::string_view url) {
    std::string escaped = FormEncode(url);
    std::string out;
    out.reserve(escaped.size() * 3);
    for (const char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string GameUtility::GetRuntimeInternetStatus() {
    return IsInternetReachable() ? "ReachableInternet" : "NoInternet";
}

bool GameUtility::IsInternetReachable() {
    return engine::Network::IsReachable();
}

}  // namespace Ozmira
