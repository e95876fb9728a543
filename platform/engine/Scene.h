#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace engine {

class GameObject;
class Transform;

// A scene load in progress. Progress rises to 0.9 while the scene "loads" and holds there until
// activation is allowed; then the old scene goes, the new one wakes, progress is 1 and isDone is true.
// A load held there does not hold back the loads asked for after it: when one of them comes in first,
// the held load is over too (isDone, its scene never activated), since the scene it was asked from is
// gone. (A scene reloaded by its own button while its flow holds the next scene's load comes in at
// once, rather than after the flow and in place of where the flow led.)
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return scene_; }

  private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoading_ = 0;
};

// Creates a scene's objects in the current world.
using SceneBuilder = std::function<void()>;

// Scenes are builder functions registered by name; the registration order is the build index.
class SceneManager {
  public:
    static void Register(std::string name, SceneBuilder builder);
    static bool Exists(std::string_view name);
    static int BuildIndexOf(std::string_view name);  // -1 when unknown
    static const std::string* NameAt(int buildIndex);

    // Single mode: the new scene replaces every object not marked to survive scene changes. Returns
    // nothing (and logs an error) when no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static const std::string& ActiveSceneName();

    // Raised with the scene's name after its objects have woken.
    static Event<const std::string&>& SceneLoaded();

    static const SceneBuilder* Builder(std::string_view name);
};

// Authored templates ("prefabs"): factories registered by name that build an object tree.
using TemplateFactory = std::function<GameObject&(Transform* parent)>;

class Template {
  public:
    Template() = default;
    explicit Template(TemplateFactory factory) : factory_(std::move(factory)) {}
    explicit operator bool() const { return static_cast<bool>(factory_); }
    // Builds the tree; its components wake once the whole tree exists.
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    TemplateFactory factory_;
};

class Templates {
  public:
    static void Register(std::string name, TemplateFactory factory);
    static Template Find(std::string_view name);  // empty when unknown
};

// Code the game registers to run once at start-up, before the first scene is loaded.
class StartupHooks {
  public:
    // A hook registered again under the same name replaces the earlier one.
    static void RegisterBeforeSceneLoad(std::string name, std::function<void()> hook);
    // Runs every registered hook once, in registration order; later calls do nothing.
    static void RunBeforeSceneLoad();
    // Lets the hooks run once more: each boot of the host is a fresh launch of the app.
    static void Rearm();
};

}  // namespace engine
