#pragma once

#include <memory>

#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

// The game state (over the data folder's player file) and a sound service whose short source plays the
// click sound "ClickButton" as the clip "click": what the game's buttons need to be heard. Call inside
// the caller's batch.
inline SoundManager& AddClickSoundService() {
    engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    auto& object = engine::GameObject::Create("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.sortSource = engine::GameObject::Create("SortSource", &object.transform())
                           .AddComponent<engine::AudioSource>()
                           .HandleAs<engine::AudioSource>();
    auto click = std::make_shared<Sound>();
    click->name = "ClickButton";
    click->clip = engine::AudioClips::Register("click", 0.2);
    sound.sounds = {click};
    return sound;
}
