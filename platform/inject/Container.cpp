/*
 * Keeps a handle to the scene context that woke last, so lookups go to its container, or to the
 * project-wide one when there is none.
 */
#include "platform/inject/Container.h"

#include "platform/engine/Handle.h"

namespace engine::inject {

namespace {
Handle<SceneContext>& CurrentContext() {
    static Handle<SceneContext> current;
    return current;
}
}  // namespace

Container& ProjectContainer() {
    static Container container;
    return container;
}

Container& SceneContext::Current() {
    if (SceneContext* context = CurrentContext().get()) return context->container_;
    return ProjectContainer();
}

void SceneContext::Awake() {
    CurrentContext() = HandleAs<SceneContext>();
    for (const auto& installer : installers_) installer->InstallBindings(container_);
}

void SceneContext::OnDestroy() {
    // A later context may already have taken the slot; it must stay current.
    if (CurrentContext().get() == this) CurrentContext().Reset();
    container_.Clear();
}

}  // namespace engine::inject
