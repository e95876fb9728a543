/*
 * Keeps local poses and derives world poses on request by walking up the parents, with nothing
 * cached. Parent and child links are always changed together, and changes to pose or place are
 * counted in SceneChanges. Reparenting also asks the World to work out again whether the object is
 * active.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
Vec3 Divide(Vec3 a, Vec3 b) {
    // An axis scaled to zero can't be undone, so it gives 0 instead of an infinity or NaN.
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Change(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Change(localRotation_, parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: under an unrotated transform at x = 10 with scale 2, local x
    // = 3 becomes 16. InverseTransformPoint undoes the steps in reverse: (16 - 10) / 2 = 3.
    return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Divide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to its own descendant would make a loop that the walks up the parents
    // never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose is read before the links change, because afterwards it would be computed
    // through the new parent.
    const Vec3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    SceneChanges::Note();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Change(localScale_, parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale);
    }
    // An object that has been torn down has no world, and no handlers are called for it.
    if (World* world = owner_->world_) world->RefreshActive(*owner_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    SceneChanges::Note();
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    // The index is clamped to the last place. In A B C D, moving A to 2 gives B C A D, and moving
    // D to 1 gives A D B C.
    const auto to = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
    SceneChanges::Note();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != first) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so when the rest of the path fails under one, the search goes
        // on to the next.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

std::weak_ptr<const void> Transform::LivenessToken() const {
    return owner_->LivenessToken();
}

}  // namespace engine
