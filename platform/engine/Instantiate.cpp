/*
 * Copies an object tree by recursion: each object is created under its new parent, takes over the
 * source's settings and local pose, gets clones of its components, and then has its children
 * copied the same way. The name suffix and the world pose concern the root alone, so they are
 * applied after the recursion has returned.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

// Gives the name of the component's dynamic type for the warning. The demangler allocates its
// result with malloc, hence std::free as the deleter; if it fails, the mangled name is used.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    World& world = World::Current();
    // Wakes wait until the whole copy exists, as for a template.
    World::Batch batch(world);
    struct Copier {
        World& world;
        GameObject& Copy(const GameObject& source, Transform* under) {
            GameObject& copy = world.CreateObject(source.name_, under);
            // Takes the source's own flag, not its state in the hierarchy, so a child that is
            // merely hidden by an inactive parent isn't switched off itself.
            copy.SetActive(source.activeSelf_);
            copy.layer_ = source.layer_;
            copy.tag_ = source.tag_;
            Transform& t = copy.transform_;
            t.SetLocalPosition(source.transform_.localPosition());
            t.SetLocalRotation(source.transform_.localRotation());
            t.SetLocalScale(source.transform_.localScale());
            // A snapshot: a component's wake may add others to the original.
            const auto components = source.components_;
            for (const auto& component : components) {
                if (component->life_.destroying) continue;
                std::shared_ptr<Component> clone = component->Clone();
                if (!clone) {
                    Log::Warning("Instantiate: " + TypeName(*component) + " of '" + source.Path() +
                                 "' can't be copied; the copy goes without it");
                    continue;
                }
                copy.Attach(std::move(clone));
            }
            const std::vector<Transform*> children = source.transform_.children();
            // A child waiting to be destroyed is left out together with everything below it.
            for (const Transform* child : children)
                if (!child->gameObject().destroying_) Copy(child->gameObject(), &t);
            return copy;
        }
    };
    GameObject& copy = Copier{world}.Copy(original, parent);
    copy.SetName(original.name_ + "(Clone)");
    // Copy has set the local pose, which for a root is also its world pose. An original at local
    // (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) would leave its copy at (1, 0,
    // 0); this moves it to (11, 0, 0). The scale stays the local one.
    if (!parent) {
        copy.transform_.SetPosition(original.transform_.position());
        copy.transform_.SetRotation(original.transform_.rotation());
    }
    return copy;
}

}  // namespace engine
