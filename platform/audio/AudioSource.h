#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace engine {

// Plays clips on its object. Playback runs on unscaled time, so a time scale of 0 does not hold a
// sound: a non-looping clip ends its length after it started. One-shots overlap each other and the
// source's own clip, and each plays to its end unless the source is stopped or disabled.
class AudioSource : public Component {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    // Another clip stops the clip that is playing, as the usual engine does; one-shots go on.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    // Turning looping off lets the playing clip finish its current pass.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute = false;
    // Starts the clip when the source is first enabled.
    bool playOnAwake = false;

    // Plays the clip from its start, ending an earlier play of it. Nothing without a clip; a disabled
    // source warns and plays nothing.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // An overlapping play of `clip` at volume() x volumeScale (a negative or NaN scale counts as 0).
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    // The source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    // How many plays of this source, its clip and one-shots, are still sounding.
    int VoiceCount() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Voice {
        std::uint64_t id;
        double start;
        double end;  // unscaled seconds; infinite while it loops
        double length;
    };
    static bool Sounding(const Voice& v, double now);
    Voice StartVoice(const AudioClip& clip, float volume, bool loop, bool oneShot) const;
    // Reports the voices whose time is up; every other call does this first, so stops keep their order.
    void EndFinished();
    void StopMain(const char* reason);

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
};

}  // namespace engine
