#pragma once

namespace engine {

class World;

// Components implement this to hear the primary pointer pressing their object's collider. The press
// goes to the collider that a ray from the main camera through the pointer hits first; the release
// goes to the object that took the press, wherever the pointer is then. Both come whatever the UI
// shows over the collider, and only while the component is active and enabled.
class IMouseHandler {
  public:
    virtual ~IMouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
};

// Adds the press and release delivery to the world's EarlyUpdate phase, after the input sample.
// Each delivery goes to the trace under "mouse" with the target's path.
void InstallMouseEvents(World& world);

}  // namespace engine
