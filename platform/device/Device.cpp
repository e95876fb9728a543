/*
 * Keeps the simulated device's haptics, torch, network, culture and random generator in
 * process-wide state, reached through static methods, with most changes reported to Trace. The
 * torch also depends on the current world: lighting it places a guard component there, and the
 * guard's pause and destroy callbacks turn the light off again. Culture is guarded by a mutex and
 * reachability is an atomic, while the haptics and torch state have no lock of their own.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/device/Culture.h"
#include "platform/device/DeviceRandom.h"
#include "platform/device/Flashlight.h"
#include "platform/device/Haptics.h"
#include "platform/device/InstallDevice.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

namespace engine {

// ---- haptics ----------------------------------------------------------------------------------

namespace {

struct HapticsState {
    std::vector<HapticPulse> pulses;
    bool supported = true;
};

HapticsState& HapticsS() {
    static HapticsState state;
    return state;
}

// NaN is tested first because std::clamp would hand it back unchanged, every comparison with it
// being false. Otherwise 1.7 gives 1 and -0.2 gives 0.
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void Haptics::Transient(float intensity, float sharpness) {
    HapticsState& s = HapticsS();
    const HapticPulse pulse{Unit(intensity), Unit(sharpness), Time::UnscaledTime()};
    // Recorded before the support test, so a call on a device without haptics still leaves a trace
    // with supported false, though no pulse is kept.
    Trace::Record(
        "haptics", "transient",
        {{"intensity", pulse.intensity}, {"sharpness", pulse.sharpness}, {"supported", s.supported}});
    if (s.supported) s.pulses.push_back(pulse);
}

const std::vector<HapticPulse>& Haptics::Pulses() {
    return HapticsS().pulses;
}
bool Haptics::Supported() {
    return HapticsS().supported;
}
void Haptics::SetSupported(bool supported) {
    HapticsS().supported = supported;
}
// Support returns to true along with the emptied list. A reference obtained earlier from Pulses()
// stays valid but now sees no pulses.
void Haptics::Reset() {
    HapticsS() = {};
}

// ---- flashlight -------------------------------------------------------------------------------

namespace {

// Sits in the scene that lit the torch: leaving the scene destroys it, and pausing reaches it.
class FlashlightGuard : public Component {
  protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

struct FlashlightState {
    bool on = false;
    bool available = true;
    int timesLit = 0;
    Handle<FlashlightGuard> guard;
};

FlashlightState& TorchS() {
    static FlashlightState state;
    return state;
}

// Writes a record even when the light was already off; wasOn, read before the flag is cleared,
// tells the two cases apart.
void Darken(const char* reason) {
    FlashlightState& s = TorchS();
    const bool wasOn = s.on;
    s.on = false;
    Trace::Record("flashlight", "off", {{"reason", reason}, {"wasOn", wasOn}});
}

// One live guard is enough, so repeated calls reuse it. A guard whose object is already being
// destroyed does not count, since it could not watch the light for long. Without a current world
// no guard is placed.
void PlaceGuard() {
    FlashlightState& s = TorchS();
    if (s.guard && !s.guard->gameObject().IsDestroying()) return;
    if (!World::CurrentOrNull()) return;
    GameObject& object = GameObject::Create("[FlashlightGuard]");
    s.guard = object.AddComponent<FlashlightGuard>().HandleAs<FlashlightGuard>();
}

void FlashlightGuard::OnApplicationPause(bool paused) {
    // Pausing with a dark torch adds no record, and resuming does not light the torch again.
    if (paused && TorchS().on) Darken("paused");
}

void FlashlightGuard::OnDestroy() {
    FlashlightState& s = TorchS();
    // Only the guard the state currently points to may act. One that has been replaced, or
    // forgotten by Reset, must not darken a light it no longer watches.
    if (s.guard.get() != this) return;
    s.guard.Reset();
    if (s.on) Darken("scene-left");
}

}  // namespace

// The guard is ensured on every call, even when the light is already on. Only a change from off to
// on is counted: on, on, off, on leaves TimesLit at 2.
void Flashlight::TurnOn() {
    FlashlightState& s = TorchS();
    Trace::Record("flashlight", "on", {{"available", s.available}});
    if (!s.available) return;
    PlaceGuard();
    if (!s.on) ++s.timesLit;
    s.on = true;
}

void Flashlight::TurnOff() {
    Darken("call");
}
bool Flashlight::IsOn() {
    return TorchS().on;
}
int Flashlight::TimesLit() {
    return TorchS().timesLit;
}
bool Flashlight::Available() {
    return TorchS().available;
}

void Flashlight::SetAvailable(bool available) {
    FlashlightState& s = TorchS();
    s.available = available;
    // Losing the torch turns a lit one off; making it available again leaves it dark until the
    // next TurnOn.
    if (!available && s.on) Darken("unavailable");
}

void Flashlight::Reset() {
    FlashlightState& s = TorchS();
    if (auto* guard = s.guard.get(); guard && World::CurrentOrNull())
        GameObject::Destroy(guard->gameObject());
    // With the handle cleared, the old guard's OnDestroy no longer matches it and returns without
    // an "off" record.
    s = {};
}

// ---- network ----------------------------------------------------------------------------------

namespace {
std::atomic<int> g_reachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
}  // namespace

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "wifi";
    }
    // Reached only by a value outside the enumerators, such as one cast from another integer.
    // Leaving out a default label lets compilers warn when a new enumerator has no case.
    return {};
}

NetworkReachability Network::Reachability() {
    return static_cast<NetworkReachability>(g_reachability.load());
}

void Network::SetReachability(NetworkReachability reachability) {
    // The swap and the read of the old value are one atomic step, so if two threads both change 2
    // to 0, only one sees a difference and writes the record.
    const int previous = g_reachability.exchange(static_cast<int>(reachability));
    if (previous == static_cast<int>(reachability)) return;
    Trace::Record("device", "network",
                  {{"reachability", static_cast<int>(reachability)}, {"name", ToString(reachability)}});
}

void Network::Reset() {
    g_reachability = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);
}

// ---- culture ----------------------------------------------------------------------------------

namespace {

struct CultureState {
    // Guards both strings. The getters return copies, so no caller keeps a reference to text that
    // a setter may replace.
    std::mutex mutex;
    std::string installedUi = "en-US";
    std::string current = "en-US";
};

CultureState& CultureS() {
    static CultureState state;
    return state;
}

}  // namespace

std::string Culture::InstalledUiCulture() {
    std::lock_guard lock(CultureS().mutex);
    return CultureS().installedUi;
}

void Culture::SetInstalledUiCulture(std::string name) {
    // Traced before the lock, so the mutex is not held during the call into Trace, and before the
    // move below empties name.
    Trace::Record("device", "ui-culture", {{"name", name}});
    std::lock_guard lock(CultureS().mutex);
    CultureS().installedUi = std::move(name);
}

std::string Culture::CurrentCulture() {
    std::lock_guard lock(CultureS().mutex);
    return CultureS().current;
}

void Culture::SetCurrentCulture(std::string name) {
    Trace::Record("device", "culture", {{"name", name}});
    std::lock_guard lock(CultureS().mutex);
    CultureS().current = std::move(name);
}

// Normalises the name, then goes from the specific to the general: "de_ch" becomes "de-CH", a
// point region, and gives "."; "de-AT" is not listed there, so its language "de" gives ",". An
// empty or unknown name ends at ".".
std::string Culture::DecimalSeparator(std::string_view cultureName) {
    // Languages whose common number format writes a decimal comma, and their regions that write a point.
    static constexpr std::string_view kCommaLanguages[] = {
        "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
        "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lb", "lt", "lv", "mk", "mn", "nb",
        "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk"};
    static constexpr std::string_view kPointRegions[] = {"de-CH", "de-LI", "it-CH", "es-MX",
                                                         "es-US", "es-PR", "es-DO"};
    // "de-CH", "de_ch" and "DE-CH" are one culture: the language in lower case, the region in upper case.
    std::string language, region;
    // Without a separator, split is npos and the whole name is the language; the region stays
    // empty, so "de" yields the tag "de-", which matches no region. Only the second part is read
    // as region: "sr-Latn-RS" gives "LATN" and is decided by "sr".
    const std::size_t split = cultureName.find_first_of("-_");
    for (const char c : cultureName.substr(0, split))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (split != std::string_view::npos) {
        const std::string_view rest = cultureName.substr(split + 1);
        for (const char c : rest.substr(0, rest.find_first_of("-_")))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string tag = language + "-" + region;
    if (language == "fa") return "\u066B";  // the Persian momayyez
    // Must come before the language list, because "de", "it" and "es" are in that list too and
    // would return a comma for these regions.
    if (std::ranges::find(kPointRegions, tag) != std::end(kPointRegions)) return ".";
    if (std::ranges::find(kCommaLanguages, language) != std::end(kCommaLanguages)) return ",";
    return ".";
}

void Culture::Reset() {
    std::lock_guard lock(CultureS().mutex);
    CultureS().installedUi = "en-US";
    CultureS().current = "en-US";
}

// ---- random numbers ---------------------------------------------------------------------------

std::mt19937& DeviceRandom::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Reseeds the shared generator in place, so references already taken from Generator() follow the
// new sequence.
void DeviceRandom::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

// ---- a new world ------------------------------------------------------------------------------

void InstallDevice(World&) {
    // The random generator is left alone here, so a seed set by the host carries over into the new
    // world.
    Haptics::Reset();
    Flashlight::Reset();
    Network::Reset();
    Culture::Reset();
}

}  // namespace engine
