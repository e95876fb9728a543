/*
 * Turns presses and releases of mouse button 0 into OnMouseDown and OnMouseUp calls on the object
 * under the pointer. A hook in the EarlyUpdate phase casts a ray from the main camera on a press,
 * remembers the object hit and sends the later release to that same object, wherever the pointer
 * is by then.
 */
#include "platform/physics/MouseEvents.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

// The object that took the press, held until its release.
struct MouseState {
    Handle<GameObject> pressed;
};

template <class Call>
void Deliver(GameObject& target, const char* event, Call call) {
    // Recorded before looking for handlers, so the trace also shows clicks on objects that have
    // none.
    Trace::Record("mouse", event, {{"target", target.Path()}});
    // A snapshot: a handler may add or remove components.
    std::vector<std::weak_ptr<Component>> components;
    for (const auto& c : target.components()) components.push_back(c);
    for (const auto& weak : components) {
        const auto component = weak.lock();
        // Checked at each component's turn, so one that an earlier handler removed or disabled
        // gets no call.
        if (!component || !component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<IMouseHandler*>(component.get())) call(*handler);
    }
}

GameObject* ColliderUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return nullptr;
    return hit.gameObject();
}

}  // namespace

void InstallMouseEvents(World& world) {
    // Shared so that copies of the hook see the same press; it lives as long as the hook does.
    auto state = std::make_shared<MouseState>();
    world.AddFrameHook(FramePhase::EarlyUpdate, [state] {
        Input::SampleIfNeeded();
        // A press and release in one frame (a quick tap) are both delivered, the press first.
        if (Input::GetMouseButtonDown(0)) {
            // Cleared before the cast, so a press on empty space leaves no old target for the next
            // release.
            state->pressed.Reset();
            if (GameObject* target = ColliderUnderPointer()) {
                // Stored before the handlers run, and as a handle, so the release finds nothing if
                // the object is gone by then.
                state->pressed = target->handle();
                Deliver(*target, "down", [](IMouseHandler& h) { h.OnMouseDown(); });
            }
        }
        if (Input::GetMouseButtonUp(0)) {
            if (GameObject* target = state->pressed.get())
                Deliver(*target, "up", [](IMouseHandler& h) { h.OnMouseUp(); });
            state->pressed.Reset();
        }
    });
}

}  // namespace engine
