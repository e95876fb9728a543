#pragma once

#include "workshop/DragTurnController.h"

// Turns its object about the vertical axis by the vertical drag of a press, in the skin scene; a press
// that began over the UI does not turn it.
class SkinCameraController : public DragTurnController {
  protected:
    void Update() override;
};
