#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class World;
}

namespace engine::ui {

// The UI event system: finds the widgets under the primary pointer and delivers its events to them,
// once a frame, right after the input sample.
//
// Hit test: every active, enabled Graphic with raycastTarget set whose screen rectangle holds the
// point, that lies under an enabled canvas, inside every RectMask2D above it, and under no canvas
// group that blocks no raycasts. Results come top first: higher canvas sorting order first (equal
// orders: the canvas later in the scene first), then on one canvas the later drawn (later in
// hierarchy order, children after their parent) first. Results on every layer are returned; the
// pointer-over-UI test counts only the "UI" layer (Layers::UI).
//
// Delivery goes to the top hit, to the nearest object from it up to the root that has a handler:
// enter and exit as the pointer (while pressed) moves between objects; down on press; up and click on
// release, the click only when the release is over the object that took the press and no drag took
// the press over; begin-drag once the pointer moved beyond the drag threshold, drag on every move
// after, end-drag on release. A press and release in one frame are a click; a release and a new press
// in one frame end the old press first.
class EventSystem {
  public:
    static EventSystem& Current();

    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
    // The top hit; an invalid result when nothing is there.
    RaycastResult Raycast(Vec2 screenPosition) const;
    // A hit on the "UI" layer at the point, or at the pointer's position.
    bool IsPointerOverUI(Vec2 screenPosition) const;
    bool IsPointerOverUI() const;
    // Anything hit at the pointer's position, whatever its layer.
    bool IsPointerOverGameObject() const;

    // Pixels the pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    // One frame of pointer processing; the frame hook calls it.
    void Process();
    // The pointer's current event data (what the last frame delivered).
    const PointerEventData& pointer() const { return pointer_; }
    // Forgets presses, drags and hovers.
    void Reset();

  private:
    void Press(const RaycastResult& hit);
    void Release(const RaycastResult& hit);
    void Move(const RaycastResult& hit);
    void Drag();
    void ChangeHover(GameObject* target);

    PointerEventData pointer_;
    std::vector<Handle<GameObject>> hovered_;
    Handle<GameObject> lastClicked_;
    bool pressed_ = false;
};

// Brings every UI object's Transform into agreement with its layout (RectTransform::Sync), so code
// that reads UI positions through Transforms sees where the rectangles are. Runs once a frame before
// the pointer is delivered; layout changed later in a frame is seen by Transforms from the next one,
// and by RectTransform's own reads at once.
void SyncLayout();

// Adds the event system's frame to the world's EarlyUpdate phase (the input sample, which it takes
// itself if needed, then SyncLayout, then Process) and clears state left by an earlier world.
void InstallEventSystem(World& world);

// A finger put down at the centre of the widget's rectangle: the next frame delivers the press, and the
// finger stays down until InputFeed::PointerUp. A finger's tap is this, then the release on a later
// frame, where the click fires. Returns false, feeding nothing, when the widget is not active, has no
// rectangle, the pointer is already held, or another object is on top at that point (the widget itself
// or anything inside it counts as the widget).
bool PressWidget(GameObject& widget);
// PressWidget with its release fed at once, so the next frame delivers both, a click within one frame:
// for tests of a widget's own click.
bool TapWidget(GameObject& widget);
// What a tap on the widget's centre would hit first; invalid when nothing.
RaycastResult HitAtCentre(const GameObject& widget);

}  // namespace engine::ui
