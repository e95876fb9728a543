#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UserData.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Camera;
class Material;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Ozmira {

// The game's in-house helpers, class-wide. Main thread only: the caches are not locked.
class GameUtility {
  public:
    // Replaces the player file (persistent data folder + "/player.vostrel") atomically with data.
    // A failure is logged and leaves the previous file as it was; returns whether the file was written.
    static bool SavePlayerData(const UserData& data);
    // The record of the player file; a new record when there is none. A file that cannot be read as
    // a record is moved aside under a new name and a new record is returned, so start-up carries on.
    static std::optional<UserData> LoadPlayerData();

    // ---- shared vocabulary -------------------------------------------------------------------------

    // The wait for `time` seconds of scaled time. One object per float value (0 and -0 are one value,
    // as are all NaNs), created on first use and kept for the run; waits hold no state, so the same
    // object serves every routine that waits that long, whenever it started.
    static const engine::WaitForSeconds& GetWait(float time);

    // The main camera, looked up again once the cached one has been destroyed; null when the scene
    // has none.
    static engine::Camera* Camera();

    // The pointer is over an object on the "UI" layer.
    static bool IsPointerOverUIElement();
    static bool IsPointerOverUIElement(
        const std::vector<engine::ui::RaycastResult>& eventSystemRaysastResults);
    // Every UI hit at the pointer's position, top first; a new list on every call.
    static std::vector<engine::ui::RaycastResult> GetEventSystemRaycastResults();

    // ---- offered helpers ---------------------------------------------------------------------------

    // Anything under the pointer, whatever its layer; keeps the probe and its hits (see below).
    static bool IsOverUi();
    // The same test without keeping anything.
    static bool IsPointerOverUIObject();
    // What the last IsOverUi probed and hit.
    static const engine::ui::PointerEventData& eventDataCurrentPosition();
    static const std::vector<engine::ui::RaycastResult>& results();

    // The element's pivot on the screen carried through Camera() onto the element's own plane; its x
    // and y. (0, 0) when that plane cannot be reached from the camera.
    static engine::Vec2 GetWorldPositionOfCanvasElement(engine::ui::RectTransform& element);

    // Compact number text: "1,5K", "2,5M", "1KQ", "999". The suffixed value is rounded to afterDot
    // decimals, ties to even, and written with a decimal comma without grouping; values under 1000
    // (and all negative ones) are rounded to a whole number and written plainly in the device's number
    // format ("-1.5E+20", or "-1,5E+20" under a decimal-comma culture). afterDot is held to 0..15; NaN and
    // infinities give the empty text.
    static std::string SimpleText(double _money, int afterDot);

    // Counts `text` from startValue to endValue over `timer` seconds of unscaled time, writing
    // SimpleText of the value rounded to a whole number (ties to even) on every step, then calls
    // OnAnimEnd. The tween dies with the label.
    static engine::Tween RewardTxtAnim(engine::ui::Text& text, double startValue, double endValue,
                                       float timer, std::function<void()> OnAnimEnd = {},
                                       engine::Ease ease = engine::Ease::OutQuad);

    // `lenght` characters, each drawn uniformly from the 26 capital letters and the 10 digits; empty for 0
    // or less.
    static std::string RandomString(int lenght);
    // "hh:mm:ss" with at least two digits each; hours are not wrapped at 24.
    static std::string SecondToTime(int second);

    // Completes the material's running tweens without their callbacks, lights it to
    // targetColor x blinkIntensity and tweens it back to oldColor over blinkDuration seconds; then
    // _callback. Nothing for an absent material.
    static engine::Tween BlinkByTween(const std::shared_ptr<engine::Material>& targetMaterial,
                                      engine::Color oldColor, engine::Color targetColor, float blinkIntensity,
                                      float blinkDuration, std::function<void()> _callback = {});
    // Kills the sprite renderer's running tweens without completing them, lights it to
    // targetColor x blinkIntensity and tweens it back to oldColor over blinkDuration seconds. Nothing
    // for an absent renderer.
    static engine::Tween Blink2DByTween(engine::SpriteRenderer* targetRenderer, engine::Color oldColor,
                                        engine::Color targetColor, float blinkIntensity, float blinkDuration);
    // A blink that steps once a frame on real-time delays: it fades targetColor x blinkIntensity while
    // the colour's alpha stays at 1 or more, then restores oldColor. The caller does not wait for it;
    // a stop request ends it at its next delay without restoring.
    // `bound` says what is held to 0..1: the whole factor, or (the back-end SDK's blink) only the timer's
    // share of it, so an intensity above 1 lights the colour beyond targetColor.
    enum class BlinkBound { Factor, TimerShare };
    static void ChangeMaterial(const std::shared_ptr<engine::Material>& targetMaterial,
                               engine::Color oldColor, engine::Color targetColor, float blinkIntensity,
                               float blinkDuration, std::stop_token cancellationToken = {},
                               BlinkBound bound = BlinkBound::Factor);

    // Opens a mail to the support address (setting "support.mail") with a fixed subject and body.
    static void SendEmail();
    // Form encoding (space as "+"), then every "+" as "%20".
    static std::string MyEscapeURL(std::string_view url);

    // "ReachableInternet" or "NoInternet".
    static std::string GetRuntimeInternetStatus();
    static bool IsInternetReachable();
};

}  // namespace Ozmira
