#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"

namespace engine {

void Collider::Stamp(RaycastHit& hit) const {
    // Casts only see live colliders, so the handle can be made from this one.
    hit.collider = const_cast<Collider*>(this)->HandleAs<Collider>();
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
