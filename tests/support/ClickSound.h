#pragma once

#include <memory>
#include <string>

#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

// The sound service with only the click sound, on a clip of its own name, so a test can count clicks.
inline SoundManager& AddClickSoundService() {
    auto& object = engine::GameObject::Create("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.sortSource = engine::GameObject::Create("SortSource", &object.transform())
                           .AddComponent<engine::AudioSource>()
                           .HandleAs<engine::AudioSource>();
    auto click = std::make_shared<Sound>();
    click->name = GameConfig::CLICK_BUTTON;
    click->clip = engine::AudioClips::Register(GameConfig::CLICK_BUTTON, 0.1);
    click->type = Sound::Type::EFFECT;
    sound.sounds = {click};
    return sound;
}

inline size_t ClickSounds() {
    return engine::AudioBackend::Instance().PlaysOf(GameConfig::CLICK_BUTTON).size();
}
