/*
 * Hands creation, destruction, activation and component attachment over to the world, while the
 * destructor and the path work on the transform links directly. Creating goes through the current
 * world; destroying goes through the world stored in the object, or in the component's owner, and
 * does nothing when there is none.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the world's flat list; just unhook the links to this object.
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
    transform_.children_.clear();
    transform_.DetachFromParent();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object) {
    if (object.world_) object.world_->Destroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component.owner_ && component.owner_->world_) component.owner_->world_->Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object.world_) object.world_->DontDestroyOnLoad(object);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::CurrentOrNull();
    return world ? world->Find(nameOrPath) : nullptr;
}

void GameObject::SetActive(bool active) {
    // Without a world just the object's own flag changes; activeInHierarchy_ keeps its value.
    if (world_)
        world_->SetObjectActive(*this, active);
    else
        activeSelf_ = active;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    world_->Attach(*this, std::move(component));
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Each ancestor's name goes in front, so Leaf under Child under Root grows from "Leaf" to
    // "Child/Leaf" to "Root/Child/Leaf".
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
