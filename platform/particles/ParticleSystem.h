#pragma once

#include "platform/engine/Component.h"

namespace engine {

// A particle effect, simulated by its timeline only: it emits for `duration` seconds (for ever when
// looping) and its last particles live `startLifetime` seconds longer. Nothing is drawn; every Play and
// Stop is recorded to the trace (source "particles") so a run shows which effects fired and when.
class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;
    // Components added outside a template wake at once, so the start-up choice is made here.
    explicit ParticleSystem(bool playOnAwake) : playOnAwake(playOnAwake) {}

    float duration = 1.0f;
    float startLifetime = 0.5f;
    float startDelay = 0.0f;
    bool loop = false;
    // Starts the effect whenever its object becomes active, as authored effects usually do; a muzzle
    // flash or a one-shot turns this off and is played by code.
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Starts this effect (and, withChildren, every effect on the active descendants) from the beginning.
    // An effect on an inactive object does not play.
    void Play(bool withChildren = true);
    // Ends the effect at once.
    void Stop(bool withChildren = true);

    // From Play until the last particle is gone (or Stop).
    bool isPlaying() const { return playing_; }
    // Within the emission time (after the start delay) and not stopped.
    bool isEmitting() const;
    // Seconds since the last Play.
    float time() const { return time_; }
    int playCount() const { return playCount_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void PlayOne();
    void StopOne();

    bool playing_ = false;
    bool stopped_ = false;  // Stop was called during this play
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
