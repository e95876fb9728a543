#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The full-screen loading overlay over every scene change and the start-up splash. Its bar advances
// by itself toward a cap that the loader raises as the real load advances.
class SplashCanvasController : public engine::Component, public SceneSingleton<SplashCanvasController> {
  public:
    bool isCanvasLoadDone = false;
    float loadingFakeSpeed = 5;
    engine::Handle<engine::ui::Image> imgLoadingFill;
    engine::Handle<engine::ui::RectTransform> _iconRect;
    engine::Handle<engine::GameObject> loadingHolder;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    float fadeInDur = 0.3f;
    float fadeOutDur = 0.3f;
    float currentProgress = 0;
    float maxProgress = 0;
    float fillWidth = 0;

    // Shows the overlay, resets the bar and advances it each frame until it is full. The caller runs it
    // on an object of its own.
    engine::Routine StartLoading();
    void SetMaxProgress(float value) { maxProgress = value; }
    void SetFakeSpeed(float value) { loadingFakeSpeed = value; }
    // Sets the bar only; a running StartLoading overwrites it on its next pass.
    void SetProgress(float value);
    void TurnOff();
    // Fades the overlay out and hides it.
    engine::Routine TurnOff_IE();

  protected:
    void Awake() override;

  private:
    void ShowProgress(float progress, float iconY);

    // Counts loading runs, so a fade-out that ends after a new run began leaves the overlay up.
    int loadingRun_ = 0;
};
