#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/paint/BrushFootprint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Camera;
class PaintableTexture;

// Base of the paint tools (PaintSphere, PaintDecal, PaintReplace). A tool is on while its object is
// active and the component enabled; switching the object on and off is how the game picks a tool.
//
// Each frame it reads the primary pointer itself. A press belongs to the tool when the tool was on as
// it began and it did not begin over the UI (EventSystem::IsPointerOverUI); only such a press paints,
// however far it is dragged. While that press is held and the pointer is not over the UI, a ray from
// the camera through the pointer is cast (layerMask); when its nearest hit is a part (a collider on an
// object with an activated PaintableTexture) the tool paints there. The first hit of a stroke gets a
// dab; after that, dabs are laid along the path from the last hit to the new one every `spacing` x the
// brush's reach (each at a fresh ray through the pointer path, so fast drags leave no gap and dabs stay
// on the surface); holding still adds nothing. A tap (press and release in one frame) paints one dab.
//
// A dab paints every activated part whose bounds it reaches, not only the part hit, so strokes run
// across the joins between parts. Each frame that changes a part's texels is one stroke step: the part
// raises OnModified(false) once after it.
//
// A stroke ends when the press ends, when the pointer leaves the parts or goes over the UI, and when
// the tool is switched off or goes away with its scene (OnStrokeEnded is raised then too, so handlers
// should reach their objects through Handles); a later hit in the same press begins a new stroke.
//
// How a game drives the tools: keep each tool on a child object and SetActive exactly one of them;
// set PaintSphere::color and the sphere object's local scale (the brush size), PaintDecal::texture,
// PaintReplace::color; follow OnStrokeBegan / OnStrokeEnded for a spray sound; take undo states with
// PaintCheckpoint. Parts must be activated (PaintableTexture::Activate) before they take paint.
class PaintTool : public Component {
  public:
    // The camera whose rays paint; none means Camera::main() at each step.
    Handle<Camera> camera;
    int layerMask = Physics::DefaultRaycastLayers;
    // Distance between dabs along a stroke, as a fraction of the brush's reach (at least 0.01).
    float spacing = 0.25f;

    // Raised when a stroke begins (before its first dab) and when it ends, so a spray sound can follow
    // the finger.
    Event<> OnStrokeBegan;
    Event<> OnStrokeEnded;
    bool IsStroking() const { return stroking_; }

    // One stroke step toward a screen point (pixels, the camera's output), as a held pointer gives it:
    // begins a stroke when none runs. Ends the stroke (and paints nothing) when the ray meets no part.
    // Returns whether any texel changed. The pointer frame calls this; tests and tools may too.
    bool StrokeTo(Vec2 screenPoint);
    // Ends the running stroke, if any.
    void EndStroke();

    // The world-space radius that holds one dab's footprint (dab spacing follows it).
    virtual float Reach() const = 0;

  protected:
    // Where a dab lands and how it is seen.
    struct Dab {
        Vec3 point;      // on the surface, world space
        Vec3 direction;  // of the ray that found it, unit
        Vec3 up;         // the camera's up, unit
    };

    // Paints one dab on one part; true when a texel changed. Scratch is for PaintRunsInReach.
    virtual bool PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) = 0;
    // Called once at the start of each stroke, before its first dab, with the part and hit.
    virtual void BeginStrokeAt(PaintableTexture& /*part*/, const RaycastHit& /*hit*/) {}
    // False for tools that paint only the first dab of a stroke.
    virtual bool RepeatsAlongStroke() const { return true; }

    // The largest of the transform's scale components, by magnitude: sizes set on a tool are in its
    // own units, so scaling the tool's object scales the brush.
    float ToolScale() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Camera* ActiveCamera() const;
    // The nearest hit of the ray when it is on an activated part.
    PaintableTexture* HitPart(const Camera& cam, Vec2 screenPoint, RaycastHit& hit) const;
    bool DabAt(const Dab& dab);
    void CollectCandidates();

    bool stroking_ = false;
    bool pressOwned_ = false;
    Vec2 lastScreen_{};
    Vec3 lastPoint_{};
    float carry_ = 0;                            // path length since the last dab
    std::vector<PaintableTexture*> candidates_;  // parts that may be painted in this step
    std::vector<PaintableTexture*> touched_;     // parts changed in this step
    BrushScratch scratch_;
};

}  // namespace engine
