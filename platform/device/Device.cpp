#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/device/Culture.h"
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

float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void Haptics::Transient(float intensity, float sharpness) {
    HapticsState& s = HapticsS();
    const HapticPulse pulse{Unit(intensity), Unit(sharpness), Time::UnscaledTime()};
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

void Darken(const char* reason) {
    FlashlightState& s = TorchS();
    const bool wasOn = s.on;
    s.on = false;
    Trace::Record("flashlight", "off", {{"reason", reason}, {"wasOn", wasOn}});
}

void PlaceGuard() {
    FlashlightState& s = TorchS();
    if (s.guard && !s.guard->gameObject().IsDestroying()) return;
    if (!World::CurrentOrNull()) return;
    GameObject& object = GameObject::Create("[FlashlightGuard]");
    s.guard = object.AddComponent<FlashlightGuard>().HandleAs<FlashlightGuard>();
}

void FlashlightGuard::OnApplicationPause(bool paused) {
    if (paused && TorchS().on) Darken("paused");
}

void FlashlightGuard::OnDestroy() {
    FlashlightState& s = TorchS();
    if (s.guard.get() != this) return;
    s.guard.Reset();
    if (s.on) Darken("scene-left");
}

}  // namespace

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
    if (!available && s.on) Darken("unavailable");
}

void Flashlight::Reset() {
    FlashlightState& s = TorchS();
    if (auto* guard = s.guard.get(); guard && World::CurrentOrNull())
        GameObject::Destroy(guard->gameObject());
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
    return {};
}

NetworkReachability Network::Reachability() {
    return static_cast<NetworkReachability>(g_reachability.load());
}

void Network::SetReachability(NetworkReachability reachability) {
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

void Culture::Reset() {
    std::lock_guard lock(CultureS().mutex);
    CultureS().installedUi = "en-US";
    CultureS().current = "en-US";
}

// ---- a new world ------------------------------------------------------------------------------

void InstallDevice(World&) {
    Haptics::Reset();
    Flashlight::Reset();
    Network::Reset();
    Culture::Reset();
}

}  // namespace engine
