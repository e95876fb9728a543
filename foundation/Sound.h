#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"

// A named entry of the sound service's table, or one of a gun's sounds. Records are shared
// (SoundPtr): a non-stacking play tweens the record's own volume, and that tween must never outlive it.
struct Sound {
    enum class Type { MUSIC = 0, EFFECT = 1 };

    // Lookup key, compared exactly.
    std::string name;
    engine::AudioClipPtr clip;
    // Multiplied by the caller's scale.
    float volume = 1;
    // Authored but not read by the game.
    float pitch = 0.1f;
    engine::Handle<engine::AudioSource> source;
    bool isLoop = false;
    Type type = Type::MUSIC;
    // The running volume tween of a non-stacking play.
    engine::Tween tween;
};

using SoundPtr = std::shared_ptr<Sound>;
