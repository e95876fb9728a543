/*
 * Turns pointer input into strokes of dabs and hands each dab to the subclass's PaintPart. Update
 * decides whether a press belongs to the tool and calls StrokeTo or EndStroke; StrokeTo casts a
 * ray, gathers candidate parts, places dabs along the pointer's path and then notifies the parts
 * that changed. The last hit, the last screen point and the distance left over since the last dab
 * carry from one step to the next.
 */
#include "platform/paint/PaintTool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SceneComponents.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

// Bounds the work of one step however far the pointer jumped.
constexpr int kMaxDabsPerStep = 256;
constexpr float kMinSpacing = 0.01f;

bool InMask(int layerMask, int layer) {
    // The range check comes first because shifting by 32 or more, or by a negative count, is
    // undefined.
    return layer >= 0 && layer <= 31 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

}  // namespace

float PaintTool::ToolScale() const {
    const Vec3 s = transform().lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Camera* PaintTool::ActiveCamera() const {
    if (Camera* cam = camera.get()) return cam;
    return Camera::main();
}

PaintableTexture* PaintTool::HitPart(const Camera& cam, Vec2 screenPoint, RaycastHit& hit) const {
    const Ray ray = cam.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    if (!Physics::Raycast(ray, hit, Physics::kInfinity, layerMask)) return nullptr;
    GameObject* object = hit.gameObject();
    if (!object) return nullptr;
    PaintableTexture* part = object->GetComponent<PaintableTexture>();
    return part && part->IsActivated() ? part : nullptr;
}

void PaintTool::CollectCandidates() {
    candidates_.clear();
    for (PaintableTexture* part : ActiveComponents<PaintableTexture>())
        if (part->IsActivated() && InMask(layerMask, part->gameObject().layer()) && part->PaintMesh())
            candidates_.push_back(part);
}

bool PaintTool::DabAt(const Dab& dab) {
    const float reach = Reach();
    if (!(reach > 0)) return false;
    // A cube with half side reach, a cheap test that spares PaintPart the parts out of range.
    const Bounds box = Bounds::FromCenterSize(dab.point, Vec3::One() * (2 * reach));
    bool changed = false;
    for (PaintableTexture* part : candidates_) {
        const auto mesh = part->PaintMesh();
        if (!mesh || !mesh->bounds().Transformed(part->LocalToWorld()).Intersects(box)) continue;
        if (!PaintPart(*part, dab, scratch_)) continue;
        changed = true;
        // Several dabs in one step may change the same part; listing it once gives it one
        // notification.
        if (std::find(touched_.begin(), touched_.end(), part) == touched_.end()) touched_.push_back(part);
    }
    return changed;
}

bool PaintTool::StrokeTo(Vec2 screenPoint) {
    Camera* cam = ActiveCamera();
    RaycastHit hit;
    PaintableTexture* part = cam ? HitPart(*cam, screenPoint, hit) : nullptr;
    if (!part) {
        // Leaving the parts ends the stroke, so coming back starts a new one with its own
        // BeginStrokeAt.
        EndStroke();
        return false;
    }
    const Vec3 up = cam->transform().up();
    const Vec3 origin = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}).origin;
    auto dabFor = [&](const RaycastHit& h) { return Dab{h.point, (h.point - origin).Normalized(), up}; };

    CollectCandidates();
    touched_.clear();
    bool changed = false;
    if (!stroking_) {
        stroking_ = true;
        carry_ = 0;
        // Must precede the first DabAt, since PaintPart may depend on what it sets up, as
        // PaintReplace does.
        BeginStrokeAt(*part, hit);
        OnStrokeBegan.Raise();
        // A handler may have switched the tool off.
        if (!stroking_) return false;
        changed = DabAt(dabFor(hit));
    } else if (RepeatsAlongStroke()) {
        const float travel = (hit.point - lastPoint_).Magnitude();
        // The floors keep the step above 0, so the division below holds even when Reach() is 0.
        const float step = std::max(Reach() * std::max(spacing, kMinSpacing), 1e-6f);
        const float total = carry_ + travel;
        if (std::isfinite(total) && travel > 0) {
            const float count = std::floor(total / step);
            const int dabs = count > kMaxDabsPerStep ? kMaxDabsPerStep : static_cast<int>(count);
            const bool capped = count > kMaxDabsPerStep;
            for (int k = 1; k <= dabs; ++k) {
                // With step 0.1, carry_ 0.04 and travel 0.25, the total 0.29 gives 2 dabs, at t =
                // 0.24 and 0.64, and leaves 0.09 in carry_. When capped, the dabs are spread
                // evenly up to t = 1 instead, so nothing is left over.
                const float t =
                    capped ? static_cast<float>(k) / static_cast<float>(dabs)
                           : std::clamp((static_cast<float>(k) * step - carry_) / travel, 0.0f, 1.0f);
                // t is a share of the world distance applied to the screen path, so spacing on the
                // surface is approximate.
                const Vec2 at = lastScreen_ + (screenPoint - lastScreen_) * t;
                RaycastHit between;
                if (k == dabs && t >= 1.0f) {
                    between = hit;
                } else if (!HitPart(*cam, at, between)) {
                    continue;  // the path crosses a gap between parts
                }
                changed = DabAt(dabFor(between)) || changed;
            }
            carry_ = capped ? 0 : total - static_cast<float>(dabs) * step;
        } else if (!std::isfinite(total)) {
            carry_ = 0;
        }
    }
    lastScreen_ = screenPoint;
    lastPoint_ = hit.point;
    // Notified after all dabs of the step, once per changed part.
    for (PaintableTexture* t : touched_) t->NotifyModified(false);
    touched_.clear();
    candidates_.clear();
    return changed;
}

void PaintTool::EndStroke() {
    if (!stroking_) return;
    // Cleared before raising, so a handler that calls EndStroke again returns at once and the
    // event is raised once per stroke.
    stroking_ = false;
    carry_ = 0;
    OnStrokeEnded.Raise();
}

void PaintTool::Update() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    ui::EventSystem& events = ui::EventSystem::Current();
    if (down) {
        EndStroke();
        pressOwned_ = !events.IsPointerOverUI();
    }
    // Testing down as well lets a click pressed and released within one frame still dab. Moving
    // over the UI ends the stroke but keeps the press, so moving off it begins another.
    if (pressOwned_ && (held || down) && !events.IsPointerOverUI())
        StrokeTo(Input::pointerPosition());
    else
        EndStroke();
    if (!held) {
        EndStroke();
        pressOwned_ = false;
    }
}

void PaintTool::OnEnable() {
    // A press that began while the tool was off is not the tool's.
    pressOwned_ = false;
}

void PaintTool::OnDisable() {
    pressOwned_ = false;
    EndStroke();
}

}  // namespace engine
