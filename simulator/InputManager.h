#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Samples the primary pointer once a frame for the scenes that read it: went down, held, went up.
class InputManager : public engine::Component, public SceneSingleton<InputManager> {
  public:
    bool leftMouseClick = false;
    bool leftMouse = false;
    bool leftMouseUp = false;

    // Raised in a frame where the pointer went down / went up; a release comes before a press of the
    // same frame.
    engine::Event<> OnMouseDown;
    engine::Event<> OnMouseUp;

    bool LeftMouseClick() const { return leftMouseClick; }
    bool LeftMouse() const { return leftMouse; }
    bool LeftMouseUp() const { return leftMouseUp; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
