#include "simulator/FlashlightPlugin.h"

void FlashlightPlugin::Start() {
    Library();
}

void FlashlightPlugin::TurnOn() {
    Library().On();
}

void FlashlightPlugin::TurnOff() {
    Library().Off();
}

// A call before the first frame opens the library itself rather than failing the caller's step.
const FlashlightLibrary& FlashlightPlugin::Library() {
    if (!javaObject) javaObject.emplace();
    return *javaObject;
}
