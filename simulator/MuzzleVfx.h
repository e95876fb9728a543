#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/particles/ParticleSystem.h"

// The muzzle effect of a gun visual: the particle systems under an authored holder.
class MuzzleVfx : public engine::Component {
  public:
    engine::Handle<engine::GameObject> parHolder;
    // Found on the first frame: every particle system on the holder and below it.
    std::vector<engine::Handle<engine::ParticleSystem>> pars;

    // Plays each effect with its children.
    void PlayVfx();

  protected:
    void Start() override;
};
