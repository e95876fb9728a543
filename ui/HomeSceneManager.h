/*
 * Registers the home scene's manager through the shared singleton convention when the object
 * wakes.
 */
#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"

// The home scene's singleton anchor.
class HomeSceneManager : public engine::Component, public SceneSingleton<HomeSceneManager> {
  protected:
    void Awake() override { ApplySingletonConvention(*this); }
};
