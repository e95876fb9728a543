/*
 * Plays effects, loops and music through three audio sources, gated by switches kept in step with
 * the player record. Start takes the record's switches in through the setters, and each setter
 * writes its value back when there is a record. One-shot effects, by name or by record, end in the
 * PlaySFX overload that takes a record; a non-stacking play there changes the shared record's
 * volume, which later plays of it read. Music is silenced by the long source's volume or mute, so
 * its clip stays assigned.
 */
#include "foundation/SoundManager.h"

#include <utility>

#include "foundation/GameManager.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

// Length of the volume ramp after a non-stacking play.
constexpr float kVolumeRampSeconds = 0.3f;

// The player record the switches mirror into; null before the game state has one.
UserData* PlayerRecord() {
    GameManager* manager = GameManager::Instance.get();
    return manager && manager->HasUserData() ? &manager->UserData() : nullptr;
}

}  // namespace

void SoundManager::Awake() {
    ApplySingletonConvention(*this);
}

void SoundManager::Start() {
    const UserData* record = PlayerRecord();
    if (!record) {
        engine::Log::Warning(
            "SoundManager: no player record on the first frame; the switches keep their values");
        return;
    }
    // Through the writers, so the vibration event is raised once and the long source's volume is set.
    const bool soundOn = record->soundOn;
    const bool vibrateOn = record->vibrateOn;
    const bool musicOn = record->musicOn;
    SetSoundOn(soundOn);
    SetVibrateOn(vibrateOn);
    SetMusicOn(musicOn);
}

// ---- switches --------------------------------------------------------------------------------------

void SoundManager::SetSoundOn(bool on) {
    m_SoundOn = on;
    if (UserData* record = PlayerRecord()) record->soundOn = on;
}

void SoundManager::SetMusicOn(bool on) {
    m_MusicOn = on;
    if (auto* source = longSource.get()) source->SetVolume(on ? 1.0f : 0.0f);
    if (UserData* record = PlayerRecord()) record->musicOn = on;
}

void SoundManager::SetVibrateOn(bool on) {
    m_VibrateOn = on;
    if (UserData* record = PlayerRecord()) record->vibrateOn = on;
    // Raised last, so a listener that reads the switch or the record already finds the new value.
    OnVibrationStateChange.Raise(on);
}

// ---- effects ---------------------------------------------------------------------------------------

SoundPtr SoundManager::FindSound(std::string_view name) const {
    for (const SoundPtr& sound : sounds)
        if (sound && sound->name == name) return sound;
    return nullptr;
}

void SoundManager::PlaySFX(engine::AudioSource* audioSource, std::string_view name, float volumeScale,
                           bool isStack) {
    // Spares the table search while sound is off; the other overload tests the switch again
    // because it is also called directly.
    if (!m_SoundOn) return;
    const SoundPtr sound = FindSound(name);
    if (!sound) return;
    PlaySFX(audioSource, sound, volumeScale, isStack);
}

void SoundManager::PlaySFX(engine::AudioSource* audioSource, const SoundPtr& sound, float volumeScale,
                           bool isStack) {
    if (!m_SoundOn || !sound || !audioSource) return;
    // One-shots overlap; a new one never cuts an earlier one.
    audioSource->PlayOneShot(sound->clip, sound->volume * volumeScale);
    if (isStack) return;
    // From here on the record's volume is 1, whatever its authored value.
    sound->volume = 0;
    // Two running tweens would both write this volume, so the old one ends first. A repeat halfway
    // through the ramp, at 0.15 s, plays at 0.5 x volumeScale, because InOutSine is at half its
    // way there; a repeat after 0.3 s plays at the full volumeScale.
    if (sound->tween.IsActive()) sound->tween.Kill(false);
    // The record holds the tween, so a shared pointer captured here could keep the record alive
    // through its own tween. Once the record is gone, the lambdas read 0 and write nothing.
    const std::weak_ptr<Sound> record = sound;
    sound->tween = engine::Tweens::To<float>(
                       [record] {
                           const auto s = record.lock();
                           return s ? s->volume : 0.0f;
                       },
                       [record](float v) {
                           if (const auto s = record.lock()) s->volume = v;
                       },
                       1.0f, kVolumeRampSeconds)
                       .SetEase(engine::Ease::InOutSine)
                       .SetUpdate(engine::UpdateType::Unscaled)
                       .SetLink(record);
}

void SoundManager::PlaySFXByPublicSource(std::string_view name, float volumeScale, bool isStack) {
    PlaySFX(sortSource.get(), name, volumeScale, isStack);
}

void SoundManager::PlaySFXByPublicSource(const SoundPtr& sound, float volumeScale, bool isStack) {
    PlaySFX(sortSource.get(), sound, volumeScale, isStack);
}

void SoundManager::PlayCustomSource(std::string_view name, float volumeScale) {
    if (!m_SoundOn) return;
    const SoundPtr sound = FindSound(name);
    engine::AudioSource* source = customSource.get();
    if (!sound || !source) return;
    source->SetClip(sound->clip);
    source->SetLoop(true);
    // The record's own volume is not applied here.
    source->SetVolume(volumeScale);
    source->Play();
}

void SoundManager::StopCustomSource() {
    if (auto* source = customSource.get()) source->Stop();
}

void SoundManager::TransientHaptic(float indensity, float sharpness) {
    if (m_VibrateOn) engine::Haptics::Transient(indensity, sharpness);
}

// ---- music and loops -------------------------------------------------------------------------------

engine::Routine SoundManager::PlayLoopSound(std::string name, float volume, float delayTime) {
    // The routine may be owned by another component; it reaches this one only through a handle.
    return LoopSound(HandleAs<SoundManager>(), std::move(name), volume, delayTime);
}

// Static, with the name held by value, because the coroutine outlives the call that made it. The
// component may be gone after a wait, so the loop tests self again before each use.
engine::Routine SoundManager::LoopSound(engine::Handle<SoundManager> self, std::string name, float volume,
                                        float delayTime) {
    // With sound off at the start, the routine ends without playing. If sound goes off later, the
    // loop keeps running silently, since PlaySFX returns early, and is heard again when sound
    // comes back.
    if (!self || !self->m_SoundOn) co_return;
    self->playLoopSound = true;
    while (self && self->playLoopSound) {
        self->PlaySFX(self->longSource.get(), name, volume, true);
        co_await engine::WaitForSeconds{delayTime};
    }
}

void SoundManager::StopLoopSound() {
    // The routine notices this only when its wait ends: with a delayTime of 0.2, a stop at 0.3 s
    // ends the loop at about 0.4 s without another play.
    playLoopSound = false;
    if (auto* source = longSource.get()) source->Stop();
}

void SoundManager::StopBackGroundMusic() {
    if (auto* source = longSource.get()) source->mute = true;
}

void SoundManager::PlayBackGroundMusic() {
    if (auto* source = longSource.get()) source->mute = false;
}

void SoundManager::SetBGMVolume(float volume) {
    // Music off is held as volume 0 on this same source, so setting a volume now would make the
    // music audible again.
    if (!m_MusicOn) return;
    if (auto* source = longSource.get()) source->SetVolume(volume);
}

void SoundManager::PlayBGMSound(const engine::AudioClipPtr& audioClip) {
    engine::AudioSource* source = longSource.get();
    // The music switch is not tested here: with music off the clip still starts, at volume 0, and
    // SetMusicOn(true) makes it audible.
    if (!source || audioClip == source->clip()) return;
    source->SetClip(audioClip);
    source->Play();
}
