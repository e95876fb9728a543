#pragma once

#include <memory>
#include <string>

#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

// The sound service with only the click sound, on the clip `clip` (by default one of the sound's own
// name), so a test can count clicks. Call inside the caller's batch.
inline SoundManager& AddClickSoundService(const std::string& clip = GameConfig::CLICK_BUTTON) {
    auto& object = engine::GameObject::Create("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.sortSource = engine::GameObject::Create("SortSource", &object.transform())
                           .AddComponent<engine::AudioSource>()
                           .HandleAs<engine::AudioSource>();
    auto click = std::make_shared<Sound>();
    click->name = GameConfig::CLICK_BUTTON;
    click->clip = engine::AudioClips::Register(clip, 0.1);
    click->type = Sound::Type::EFFECT;
    sound.sounds = {click};
    return sound;
}

inline size_t ClickSounds() {
    return engine::AudioBackend::Instance().PlaysOf(GameConfig::CLICK_BUTTON).size();
}

// The game state (over the data folder's player file) beside the click-sound service, whose clip is
// "click": what the game's buttons need to be heard and to read the player's switches.
inline SoundManager& AddGameStateAndClickSound() {
    engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    return AddClickSoundService("click");
}
