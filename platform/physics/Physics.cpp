/*
 * Answers ray and box casts by asking each candidate collider in turn and gathering the contacts.
 * A cast first rejects unusable input, then takes the colliders its layer mask admits, and leaves
 * the geometry to the collider. The single-hit ray cast keeps the nearest contact as it goes,
 * while the box version sorts the full list and takes the first. No state is kept between calls.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SceneComponents.h"

namespace engine {

namespace {

std::vector<Collider*> Candidates(int layerMask) {
    std::vector<Collider*> out = ActiveComponents<Collider>();
    // A layer outside 0..31 has no bit and matches no mask, and testing that first keeps the shift
    // in range. With the default mask, where bit 2 is clear, an object on layer 2 is dropped.
    std::erase_if(out, [&](Collider* c) {
        const int layer = c->gameObject().layer();
        return layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer));
    });
    return out;
}

// Stable, so equal distances keep the order in which Candidates returned the colliders.
void SortNearestFirst(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Written so that a NaN direction or distance fails too, since these comparisons are false for
// NaN.
bool Usable(const Ray& ray, float maxDistance) {
    return ray.direction.SqrMagnitude() > 0 && maxDistance >= 0;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "TransparentFX") return 1;
    if (name == "Ignore Raycast") return IgnoreRaycast;
    if (name == "Water") return 4;
    if (name == "UI") return Layers::UI;
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // "Default" and "Water" set bits 0 and 4, so together they give 1 | 16 = 17.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Usable(ray, maxDistance)) return false;
    bool found = false;
    RaycastHit candidate;
    for (Collider* collider : Candidates(layerMask)) {
        if (!collider->Raycast(ray, maxDistance, candidate)) continue;
        // Only a strictly nearer contact wins, so on a tie the earlier candidate stays. `hit` is
        // left untouched when nothing is met.
        if (found && !(candidate.distance < hit.distance)) continue;
        hit = candidate;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (!Usable(ray, maxDistance)) return hits;
    RaycastHit hit;
    for (Collider* collider : Candidates(layerMask))
        if (collider->Raycast(ray, maxDistance, hit)) hits.push_back(hit);
    SortNearestFirst(hits);
    return hits;
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (!(direction.SqrMagnitude() > 0) || !(maxDistance >= 0)) return hits;
    const BoxSweep sweep{center, halfExtents, orientation, direction.Normalized(), maxDistance};
    RaycastHit hit;
    for (Collider* collider : Candidates(layerMask))
        if (collider->SweepBox(sweep, hit)) hits.push_back(hit);
    SortNearestFirst(hits);
    return hits;
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quaternion orientation,
                      float maxDistance, int layerMask) {
    const auto hits = BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
