#pragma once

#include <functional>
#include <type_traits>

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

// Binds `method` of the component `target` to the widget's click (a button's or a toggle's) for as long
// as the target lives, with the click sound where `when` puts it.
template <class Widget, class T, class Owner>
requires std::is_base_of_v<Owner, T> engine::Event<>::Id Bind(Widget& widget, T& target,
                                                              void (Owner::*method)(), ClickSound when) {
    return widget.onClick.Subscribe(WithClickSound(
        [self = target.template HandleAs<T>(), method] {
            if (T* live = self.get()) (live->*method)();
        },
        when));
}

}  // namespace ButtonClick
