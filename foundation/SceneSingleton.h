#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// The convention of the game's long-lived and per-scene managers: one class-wide `Instance`, and an
// authored `isDontDestroyOnLoad` flag. The slot reads as empty once its object is destroyed, so the
// copy in the next scene can register itself.
template <class T>
class SceneSingleton {
  public:
    static inline engine::Handle<T> Instance;
    bool isDontDestroyOnLoad = false;

  protected:
    // The wake step: the first live object registers; a newcomer destroys its own object. Either way
    // the object is then marked to survive scene changes when the flag is set. Returns whether this
    // object is the registered one.
    bool ApplySingletonConvention(T& self) {
        bool registered = true;
        if (!Instance) {
            Instance = self.template HandleAs<T>();
        } else if (Instance.get() != &self) {
            engine::GameObject::Destroy(self.gameObject());
            registered = false;
        }
        if (isDontDestroyOnLoad) engine::GameObject::DontDestroyOnLoad(self.gameObject());
        return registered;
    }
};
