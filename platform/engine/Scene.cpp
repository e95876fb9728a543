/*
 * Keeps three process-wide tables keyed by name: scene builders, template factories and start-up
 * hooks. Each table is a function-local static built on first use, so registering from another
 * static initializer works whatever the initialization order. Registering a name again replaces
 * the earlier entry in all three. Scene loads are handed to the current World, which later comes
 * back for the Builder and raises SceneLoaded.
 */
#include "platform/engine/Scene.h"

#include <map>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
struct SceneRegistry {
    std::vector<std::pair<std::string, SceneBuilder>> scenes;
    Event<const std::string&> loaded;
};
SceneRegistry& Scenes() {
    static SceneRegistry registry;
    return registry;
}
struct Hooks {
    std::vector<std::pair<std::string, std::function<void()>>> beforeSceneLoad;
    bool ran = false;
};
Hooks& StartHooks() {
    static Hooks hooks;
    return hooks;
}
std::map<std::string, TemplateFactory, std::less<>>& TemplateRegistry() {
    // The transparent comparator lets Templates::Find search with a string_view, without building
    // a string first.
    static std::map<std::string, TemplateFactory, std::less<>> registry;
    return registry;
}
}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
    // Replacing in place keeps build indices stable: after registering A, B and then A again, A is
    // still 0 and B is still 1.
    for (auto& [existing, b] : Scenes().scenes) {
        if (existing == name) {
            b = std::move(builder);
            return;
        }
    }
    Scenes().scenes.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::Exists(std::string_view name) {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& scenes = Scenes().scenes;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].first == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the registry's vector, so it holds only until another scene is
// registered.
const std::string* SceneManager::NameAt(int buildIndex) {
    const auto& scenes = Scenes().scenes;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) return nullptr;
    return &scenes[static_cast<size_t>(buildIndex)].first;
}

const SceneBuilder* SceneManager::Builder(std::string_view name) {
    for (const auto& [existing, builder] : Scenes().scenes)
        if (existing == name) return &builder;
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return World::Current().LoadSceneAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const std::string* name = NameAt(buildIndex);
    if (!name) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    return World::Current().LoadSceneAsync(*name);
}

const std::string& SceneManager::ActiveSceneName() {
    return World::Current().activeSceneName();
}

Event<const std::string&>& SceneManager::SceneLoaded() {
    return Scenes().loaded;
}

GameObject* Template::Instantiate(Transform* parent) const {
    if (!factory_) return nullptr;
    World& world = World::Current();
    // While the batch is open, attached components are queued instead of woken. It closes after
    // the factory has returned, so Awake runs before the caller gets the object.
    World::Batch batch(world);
    return &factory_(parent);
}

void Templates::Register(std::string name, TemplateFactory factory) {
    TemplateRegistry()[std::move(name)] = std::move(factory);
}

Template Templates::Find(std::string_view name) {
    auto it = TemplateRegistry().find(name);
    // The Template takes a copy of the factory, so registering the name again doesn't change
    // templates already handed out.
    return it == TemplateRegistry().end() ? Template() : Template(it->second);
}

void StartupHooks::RegisterBeforeSceneLoad(std::string name, std::function<void()> hook) {
    for (auto& [existing, h] : StartHooks().beforeSceneLoad) {
        if (existing == name) {
            h = std::move(hook);
            return;
        }
    }
    StartHooks().beforeSceneLoad.emplace_back(std::move(name), std::move(hook));
}

void StartupHooks::RunBeforeSceneLoad() {
    if (StartHooks().ran) return;
    // Set before the hooks run, so a hook that calls back into this method returns at once.
    StartHooks().ran = true;
    for (const auto& [name, hook] : StartHooks().beforeSceneLoad) hook();
}

void StartupHooks::Rearm() {
    StartHooks().ran = false;
}

}  // namespace engine
