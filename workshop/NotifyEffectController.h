#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"

// The short floating notices after saving, after a save that failed and after deleting paint: a notice
// pops up at the start point, glides to the controller's own position and fades away. Both run on unscaled
// time, so they play while the game is paused; the fade, not the move, switches a notice off.
class NotifyEffectController : public engine::Component, public SceneSingleton<NotifyEffectController> {
  public:
    // Authored: where a notice starts, and the two notices.
    engine::Handle<engine::GameObject> beginPos;
    engine::Handle<engine::ui::CanvasGroup> successful;
    engine::Handle<engine::ui::CanvasGroup> failed;
    engine::Handle<engine::ui::CanvasGroup> deleted;

    void ShowSuccessfulEffect();
    // Something the player asked to keep could not be saved.
    void ShowFailedEffect();
    void ShowDeletedEffect();

  protected:
    void Awake() override;

  private:
    void Anim(engine::ui::CanvasGroup* canvas);
};
