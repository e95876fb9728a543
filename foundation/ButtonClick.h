#pragma once

#include <functional>

#include "platform/engine/Event.h"
#include "platform/ui/Button.h"

// Every button of the game plays the click sound first and then acts.
namespace ButtonClick {

// "ClickButton" on the sound service's short source, scale 1, stacking; silent without a service.
void PlayClickSound();

// `action` preceded by the click sound.
std::function<void()> WithClickSound(std::function<void()> action);

// Adds a click listener to `button` that plays the click sound, then runs `action`.
engine::Event<>::Id AddListener(engine::ui::Button& button, std::function<void()> action);

}  // namespace ButtonClick
