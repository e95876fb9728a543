#pragma once

#include <functional>

#include "platform/engine/Event.h"
#include "platform/ui/Button.h"

// The one way a button of the game plays its click sound. Most buttons play it first and then act;
// some play it after their action, and some at a step inside it (or not at all), as each button's
// order of steps says.
namespace ButtonClick {

enum class ClickSound {
    First,     // the click sound, then the action
    Last,      // the action, then the click sound
    ByAction,  // the action plays it itself (PlayClickSound) where its steps say, or never
};

// "ClickButton" on the sound service's short source, scale 1, stacking; silent without a service.
void PlayClickSound();

// `action` with the click sound where `when` puts it.
std::function<void()> WithClickSound(std::function<void()> action, ClickSound when = ClickSound::First);

// Adds a click listener to `button` that runs `action` with the click sound where `when` puts it.
engine::Event<>::Id AddListener(engine::ui::Button& button, std::function<void()> action,
                                ClickSound when = ClickSound::First);

}  // namespace ButtonClick
