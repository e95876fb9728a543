/*
 * Wraps a button's action together with the click sound, and AddListener subscribes the wrapped
 * result to the button.
 */
#include "foundation/ButtonClick.h"

#include <utility>

#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"

namespace ButtonClick {

void PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySFXByPublicSource(GameConfig::CLICK_BUTTON, 1, true);
}

std::function<void()> WithClickSound(std::function<void()> action, ClickSound when) {
    // The action is moved into the closure, which outlives this call.
    return [action = std::move(action), when] {
        if (when == ClickSound::First) PlayClickSound();
        // An empty action is skipped, but the sound still plays.
        if (action) action();
        if (when == ClickSound::Last) PlayClickSound();
    };
}

engine::Event<>::Id AddListener(engine::ui::Button& button, std::function<void()> action, ClickSound when) {
    return button.onClick.Subscribe(WithClickSound(std::move(action), when));
}

}  // namespace ButtonClick
