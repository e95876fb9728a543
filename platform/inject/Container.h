#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace engine::inject {

// A small injection container: instances bound by type, resolved by type, falling back to a parent
// container (the project-wide one under each scene's).
class Container {
  public:
    explicit Container(const Container* parent = nullptr) : parent_(parent) {}

    template <class T>
    void BindInstance(T& instance) {
        bindings_[std::type_index(typeid(T))] = Binding{&instance, {}, false};
    }
    // A component bound by type; resolving it after its object is gone gives nothing.
    template <class T>
    requires std::is_base_of_v<Component, T>
    void BindComponent(T& component) {
        bindings_[std::type_index(typeid(T))] = Binding{&component, component.LivenessToken(), true};
    }
    template <class T>
    T* Resolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        if (it != bindings_.end()) {
            const Binding& b = it->second;
            return b.isComponent && b.liveness.expired() ? nullptr : static_cast<T*>(b.instance);
        }
        return parent_ ? parent_->Resolve<T>() : nullptr;
    }
    void Clear() { bindings_.clear(); }

  private:
    struct Binding {
        void* instance;
        std::weak_ptr<const void> liveness;
        bool isComponent;
    };
    const Container* parent_;
    std::unordered_map<std::type_index, Binding> bindings_;
};

// The binding step of a project or scene context.
class Installer {
  public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// The project-wide container, alive for the whole run.
Container& ProjectContainer();

// A scene's container: the scene builder adds it first, with its installers, so it binds before any
// other object of the scene wakes. Objects resolve through SceneContext::Current().
class SceneContext : public Component {
  public:
    void AddInstaller(std::shared_ptr<Installer> installer) { installers_.push_back(std::move(installer)); }
    Container& container() { return container_; }
    // The context of the open scene, or the project container when the scene has none.
    static Container& Current();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Container container_{&ProjectContainer()};
    std::vector<std::shared_ptr<Installer>> installers_;
};

}  // namespace engine::inject
