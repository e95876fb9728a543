#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "foundation/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

// The game's one sound service. Effects and gun sounds overlap on the short source, the spray loops on
// the custom source, music and repeated loops use the long source. It holds the player record's sound,
// music and vibration switches and copies every change back into the record.
class SoundManager : public engine::Component, public SceneSingleton<SoundManager> {
  public:
    engine::Handle<engine::AudioSource> sortSource;
    engine::Handle<engine::AudioSource> longSource;
    engine::Handle<engine::AudioSource> customSource;
    bool playLoopSound = false;

    // Raised inside the VibrateOn writer with the new switch.
    static inline engine::Event<bool> OnVibrationStateChange;

    // The sound table, searched front to back; the first record with a name wins.
    std::vector<SoundPtr> sounds;

    bool SoundOn() const { return m_SoundOn; }
    void SetSoundOn(bool on);
    bool MusicOn() const { return m_MusicOn; }
    // Also sets the long source's volume: 1 on, 0 off.
    void SetMusicOn(bool on);
    bool VibrateOn() const { return m_VibrateOn; }
    void SetVibrateOn(bool on);

    // A one-shot of the table's sound `name` on `audioSource` at the record's volume x volumeScale.
    // A non-stacking play then ramps the record's volume from 0 back to 1 over 0.3 s of unscaled time.
    void PlaySFX(engine::AudioSource* audioSource, std::string_view name, float volumeScale, bool isStack);
    // The same for a record that lives elsewhere (a gun's sounds); nothing for an absent record.
    void PlaySFX(engine::AudioSource* audioSource, const SoundPtr& sound, float volumeScale, bool isStack);
    // PlaySFX on the short source: the shared call of the whole game.
    void PlaySFXByPublicSource(std::string_view name, float volumeScale, bool isStack);
    void PlaySFXByPublicSource(const SoundPtr& sound, float volumeScale, bool isStack);

    // Loops the table's sound `name` on the custom source at volume volumeScale, from its start.
    void PlayCustomSource(std::string_view name, float volumeScale);
    void StopCustomSource();

    // One haptic pulse, only while the vibration switch is on.
    void TransientHaptic(float indensity, float sharpness);

    // A routine for the caller to start: plays `name` on the long source every delayTime seconds of
    // scaled time until StopLoopSound.
    engine::Routine PlayLoopSound(std::string name, float volume, float delayTime);
    void StopLoopSound();
    void StopBackGroundMusic();
    void PlayBackGroundMusic();
    // Only while music is on.
    void SetBGMVolume(float volume);
    // Starts `audioClip` on the long source unless it is already the long source's clip.
    void PlayBGMSound(const engine::AudioClipPtr& audioClip);

    // The first record named `name`; null when none.
    SoundPtr FindSound(std::string_view name) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static engine::Routine LoopSound(engine::Handle<SoundManager> self, std::string name, float volume,
                                     float delayTime);

    // As a fresh player record has them, until the record's values are read on the first frame.
    bool m_SoundOn = true;
    bool m_MusicOn = true;
    bool m_VibrateOn = true;
};
