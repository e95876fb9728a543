/*
 * Start collects handles to the particle systems once, and PlayVfx replays that list, skipping
 * handles that have gone empty.
 */
#include "simulator/MuzzleVfx.h"

void MuzzleVfx::Start() {
    pars.clear();
    if (!parHolder) return;
    for (engine::ParticleSystem* par : parHolder->GetComponentsInChildren<engine::ParticleSystem>())
        pars.push_back(par->HandleAs<engine::ParticleSystem>());
}

void MuzzleVfx::PlayVfx() {
    for (const auto& par : pars)
        if (par) par->Play(true);
}
