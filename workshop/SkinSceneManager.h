/*
 * Hands itself to the shared singleton convention on Awake and adds no behaviour of its own.
 */
#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"

// The skin scene's singleton anchor.
class SkinSceneManager : public engine::Component, public SceneSingleton<SkinSceneManager> {
  protected:
    void Awake() override { ApplySingletonConvention(*this); }
};
