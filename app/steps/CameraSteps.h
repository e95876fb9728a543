#pragma once

// Registers the scenario verb "camera", which scripts the phone's cameras (read when a scene that shows
// the camera feed opens):
//
//   camera devices none|back|front-back   the cameras the phone has
//   camera feed W H                       the size of the picture a feed delivers
//   camera permission yes|no              the player's answer when the game asks for the camera
void AddCameraSteps();
