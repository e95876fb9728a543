#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

// Base of the popup windows: a window turns on with a fade-in of its canvas group and runs its own
// routine, and turns off with a fade-out after which its object is deactivated. Fades run on unscaled
// time, so windows open and close while the game is paused.
class UIHandler : public engine::Component {
  public:
    // What an opener hands the window: an action to run later, or nothing.
    using Value = std::function<void()>;

    float fadeInDur = 0.3f;
    float fadeOutDur = 0.3f;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    // The canvas group of the window's own object, looked up on first use.
    engine::ui::CanvasGroup* CanvasGroup();

    // Shows the window from fully transparent and starts OnTurnOn(value) on it.
    virtual void TurnOn(Value value = {});
    // Fades the window out and deactivates it when the fade ends.
    virtual void TurnOff();

  protected:
    // The window's own routine after it is turned on; it stops when the window is deactivated.
    virtual engine::Routine OnTurnOn(Value value) = 0;

  private:
    // A fade still running on the group ends first, so a window reopened while it fades out is not
    // switched off by the old fade's end.
    void KillFade();
};
