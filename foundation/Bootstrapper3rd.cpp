/*
 * Creates the shared services object from its template at start-up and keeps it across scene
 * loads; the "Services" template must be registered before the hook runs.
 */
#include "foundation/Bootstrapper3rd.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void Bootstrapper3rd::Execute() {
    const engine::Template services = engine::Templates::Find("Services");
    if (!services) {
        engine::Log::Error("Bootstrapper3rd: no template named \"Services\" in the resources");
        return;
    }
    // If no object is created, there is nothing to keep.
    if (engine::GameObject* instance = services.Instantiate())
        engine::GameObject::DontDestroyOnLoad(*instance);
}

void Bootstrapper3rd::Register() {
    engine::StartupHooks::RegisterBeforeSceneLoad("Bootstrapper3rd", &Bootstrapper3rd::Execute);
}
