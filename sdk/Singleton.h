#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"

namespace Vostrel {

// The SDK's singleton base: the game's convention (one `Instance` per class, newcomers destroy their own
// object, `isDontDestroyOnLoad` keeps the object across scenes) as a component base of its own.
template <class T>
class Singleton : public engine::Component, public SceneSingleton<T> {
  protected:
    void Awake() override { this->ApplySingletonConvention(static_cast<T&>(*this)); }
};

}  // namespace Vostrel
