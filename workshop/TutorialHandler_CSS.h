#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

// The painting scene's tutorial of its two gestures. On the very first visit it shows the rotate hint,
// after the next press the zoom hint, and after one more press it hides both and stores that the
// tutorial is complete. Then, in every visit, when the player has not pressed for more than five
// counted seconds it shows one of the two hints, picked at random, until the next press. Seconds
// during which the pointer is held are not counted.
//
// The presses come from the input manager, which can outlive the scene: every handler subscribed here
// is a scoped subscription that ends with this component. The hints never catch a press themselves
// (set in the scene), so the press that ends a hint also reaches the controls under it.
class TutorialHandler_CSS : public engine::Component {
  public:
    static inline const std::string conmpleteTut = "Complete_Tut";
    static constexpr int idleInterval = 5;

    // Authored: the dimming overlay that carries the hints, and the two hints.
    engine::Handle<engine::GameObject> blackPan;
    engine::Handle<engine::GameObject> tut_Rotate;
    engine::Handle<engine::GameObject> tut_Zoom;

    // A uniform draw from [0, 1) for the idle hint; tests put a scripted one here.
    std::function<float()> randomValue;

    bool InTutorial() const { return inTutorial; }
    bool ShowIdleTut() const { return showIdleTut; }

  protected:
    void Start() override;

  private:
    void BeginTutZoom();
    void EndTut();
    void OnFingerClick();
    engine::Routine IdleTutorial();
    void ShowTutRotate();
    void ShowTutZoom();
    void TurnOffTut();
    float Draw() const;

    bool inTutorial = false;
    bool inIdleTutorial = false;
    int idleTime = 0;
    bool showIdleTut = false;
    engine::Event<>::Subscription stepSubscription;
    engine::Event<>::Subscription fingerSubscription;
};
