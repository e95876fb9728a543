#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneChanges.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and its ordered children.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { Change(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { Change(localRotation_, q); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { Change(localRotation_, Quaternion::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Change(localScale_, s); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise, as the usual engine does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    std::weak_ptr<const void> LivenessToken() const;

  private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();
    // Every write of the pose goes through here, so that a real change is counted.
    template <class T>
    static void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SceneChanges::Note();
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quaternion localRotation_{};
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
