#pragma once

namespace engine {

// The camera torch. Calls are recorded (trace "flashlight" "on" / "off").
//
// The light never outlives the scene that lit it: lighting it places a guard object in the active
// scene, and when that scene is left (its objects are destroyed) or the application is paused, the
// guard turns the light off. A later TurnOn in the next scene lights it again.
class Flashlight {
  public:
    // Nothing happens on a device without a torch, apart from the trace record.
    static void TurnOn();
    // Harmless when the light is already off.
    static void TurnOff();
    static bool IsOn();

    // Times the light went from off to on.
    static int TimesLit();
    static bool Available();
    static void SetAvailable(bool available);
    static void Reset();
};

}  // namespace engine
