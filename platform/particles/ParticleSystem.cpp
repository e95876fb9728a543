/*
 * Keeps the play state and clock of a particle effect. Play and Stop switch one system or those
 * found among the children, Update advances the clock while playing, and isEmitting compares it
 * with the delay and duration.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlayOne();
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) system->PlayOne();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        StopOne();
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) system->StopOne();
}

void ParticleSystem::PlayOne() {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    Trace::Record("particles", "play", {{"object", gameObject().Path()}, {"wasPlaying", playing_}});
    playing_ = true;
    stopped_ = false;
    // Playing again restarts the clock even in mid-run, and the raised count tells the runs apart.
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::StopOne() {
    if (!playing_ || stopped_) return;
    Trace::Record("particles", "stop", {{"object", gameObject().Path()}});
    stopped_ = true;
    playing_ = false;
}

bool ParticleSystem::isEmitting() const {
    // With startDelay 1 and duration 2, a single run emits from 1 up to, but not at, 3.
    return playing_ && !stopped_ && time_ >= startDelay && (loop || time_ < startDelay + duration);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
    // A hidden effect ends with its object, as engines do; it starts over when shown again.
    playing_ = false;
    stopped_ = false;
    time_ = 0;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Playing outlasts emission by startLifetime: delay 1, duration 2 and lifetime 5 end it at 8.
    if (!loop && time_ >= startDelay + duration + startLifetime) playing_ = false;
}

}  // namespace engine
