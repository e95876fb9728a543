#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentMemory.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

// A scene object: a name, a layer, an active flag, a transform with ordered children, and components.
// Created and owned by the world; keep a Handle, never a raw pointer, across frames.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object in the current world, optionally under a parent.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    static void DontDestroyOnLoad(GameObject& object);
    // The first object with that name or path ("Canvas/Panel/Button"), active or not.
    static GameObject* Find(std::string_view nameOrPath);
    // A copy of a live object and its whole tree, in the current world: the root named after the
    // original with "(Clone)", every child, layer, tag, active flag and local pose, and every
    // component that can be copied (Component::Clone), enabled as its original; a component that
    // can't is left out with a warning. References held by the copied components are copied as
    // they are. Without a parent the copy stands at the original's world position and rotation;
    // under one it takes the original's local pose. Its components wake once the tree exists.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

    // This object's identity for the run: unique, never reused.
    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component =
            std::allocate_shared<T>(detail::ComponentAllocator<T>{}, std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life_.destroying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->life_.destroying) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Handle<GameObject> handle() const { return Handle<GameObject>(self_); }
    std::weak_ptr<const void> LivenessToken() const { return self_; }
    // The path of names from the root, "Root/Child/Leaf".
    std::string Path() const;

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::shared_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::weak_ptr<GameObject> self_;
    int instanceId_ = detail::NextInstanceId();
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;  // survives scene changes (roots only)
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
Handle<T> Component::GetComponentHandle() const {
    T* found = gameObject().GetComponent<T>();
    return found ? found->template HandleAs<T>() : Handle<T>();
}

// Layers by name; "UI" is the layer the pointer-over-UI test looks at.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
};

}  // namespace engine
